// Validates each .glb given with Khronos' glTF validator; exits non-zero when any has an error
// or a warning, printing them.
//   node gltf_validate.js NODE_MODULES FILE.glb...
const fs = require('fs');
const path = require('path');
const validator = require(path.join(process.argv[2], 'gltf-validator'));

async function main() {
    let bad = 0;
    for (const file of process.argv.slice(3)) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)),
                                                     {uri: path.basename(file)});
        const issues = report.issues;
        if (issues.numErrors > 0 || issues.numWarnings > 0) {
            bad++;
            console.error(`FAIL: ${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings`);
            for (const message of issues.messages)
                if (message.severity <= 1)
                    console.error(`  ${message.code} ${message.pointer || ''}: ${message.message}`);
        }
    }
    process.exit(bad === 0 ? 0 : 1);
}

main().catch((error) => {
    console.error(`FAIL: ${error}`);
    process.exit(1);
});
