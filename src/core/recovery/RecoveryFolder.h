// The folder of recovery files, one per document of each running editor: where it is, which
// files a start offers back, and how a start takes a file over or throws it away. Files of
// editors that still run are never touched, and neither are files this editor cannot read
// the version of.
#pragma once

#include "core/recovery/ProcessStamp.h"
#include "core/recovery/RecoveryFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file a start offers: a document to recover, or a damaged file with nothing in it to
// recover, which is shown so that the loss is known and then removed.
struct RecoveryOffer {
    std::string file;
    bool damaged = false;
    RecoveryFile contents; // a document's only
};

enum class RecoveryChoice { Recover, Discard };

// What the choices come to. One window holds one document, so the first document chosen
// comes back in this one and each further one in a window of its own.
struct RecoveryPlan {
    std::optional<RecoveryOffer> here;
    std::vector<std::string> elsewhere;
    // The documents discarded and the damaged files.
    std::vector<std::string> remove;
};

class RecoveryFolder {
public:
    static constexpr std::string_view kFolderName = "vorlan-editor";

    // "$XDG_STATE_HOME/vorlan-editor" when XDG_STATE_HOME is an absolute path, else
    // "$HOME/.local/state/vorlan-editor"; nothing when neither is to be had.
    static std::optional<std::string> PathFor(std::string_view stateHome, std::string_view home);
    // This user's folder, made when missing with every folder made closed to others; nothing
    // when it cannot be made.
    static std::optional<RecoveryFolder> OfThisUser();

    explicit RecoveryFolder(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }
    std::string FileNamed(std::string_view name) const { return m_path + "/" + std::string(name); }

    // The files left by editors that no longer run, the most recently changed document first,
    // the damaged files last.
    std::vector<RecoveryOffer> Offers(const ProcessTable& now) const;

    // Makes the recovery file `file` this editor's own file `own` and reads it, so that a crash
    // before this editor's next write still leaves it to recover. Nothing when its writer
    // still runs, when another start took it first, or when it is damaged (it is removed).
    static std::optional<RecoveryFile> TakeOver(const std::string& file, const std::string& own,
                                                const ProcessTable& now);

private:
    std::string m_path;
};

// The choices are the offers' own, in their order; a damaged file is removed whatever its
// choice says.
RecoveryPlan PlanRecovery(const std::vector<RecoveryOffer>& offers,
                          const std::vector<RecoveryChoice>& choices);
