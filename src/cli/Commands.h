// The subcommands of the `vorlan` tool. Each gets the arguments after its name and returns
// the process's exit code: 0 done, 1 refused or failed (message on stderr), 2 usage error.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int RunInfo(const Arguments& args);
int RunConvert(const Arguments& args);
int RunGlCalls(const Arguments& args);
int RunPov(const Arguments& args);
int RunCopy(const Arguments& args);
int RunVrml(const Arguments& args);
int RunMesh(const Arguments& args);
int RunMeasure(const Arguments& args);
int RunDrawing(const Arguments& args);
int RunPicture(const Arguments& args);
int RunImport(const Arguments& args);
int RunPoints(const Arguments& args);

// Prints "vorlan: <problem>" and a hint to stderr and returns kExitUsage.
int UsageError(const std::string& problem);
