/*
 * Finds or makes the user's recovery folder, lists the files whose writers have ended, takes one
 * over by renaming it, and sorts the user's choices into a plan. Listing and taking over both read
 * the writer from the file's name and ask whether it runs; the second check is needed because time
 * passes while the user chooses. Making the plan touches no file: it only says which to open here,
 * open elsewhere or remove.
 */
#include "core/recovery/RecoveryFolder.h"

#include "core/platform/AtomicFile.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <new>
#include <sys/stat.h>

namespace {

// Documents are small: one of this size would hold twenty million nodes. A larger file is
// taken for damaged rather than read into memory at every start.
constexpr std::uint64_t kLargestRecoveryFile = std::uint64_t{1} << 28;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// As the base directory rules ask, the folders made are the user's alone.
bool MakeFolders(const std::string& path) {
    // The search starts at 1 to pass over the root's slash: "/a/b" makes "/a", then "/a/b". The
    // results of mkdir are ignored, since it also fails for a folder that exists; the check at the
    // end decides.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), S_IRWXU);
    ::mkdir(path.c_str(), S_IRWXU);
    return IsFolder(path);
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    // This brings in "." and ".." and whatever else lies there; Offers drops the names that
    // RecoveryFileWriter does not know.
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the offers come out the same each time.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be read is as lost as a damaged one, and never stops the start.
RecoveryTrouble Read(const std::string& path, RecoveryFile& file) {
    try {
        std::string error;
        const auto contents = ReadWholeFile(path, error, kLargestRecoveryFile);
        return contents ? RecoveryFile::Decode(*contents, file) : RecoveryTrouble::Damaged;
    } catch (const std::bad_alloc&) {
        return RecoveryTrouble::Damaged;
    }
}

} // namespace

std::optional<std::string> RecoveryFolder::PathFor(std::string_view stateHome,
                                                   std::string_view home) {
    std::string base;
    // An unset, empty or relative value falls through to the home folder.
    if (stateHome.starts_with('/'))
        base = stateHome;
    else if (home.starts_with('/'))
        base = std::string(home) + "/.local/state";
    else
        return std::nullopt;
    // "/s//" becomes "/s". One character is kept, so the base is never emptied.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/" + std::string(kFolderName);
}

std::optional<RecoveryFolder> RecoveryFolder::OfThisUser() {
    const auto path = PathFor(EnvironmentValue("XDG_STATE_HOME"), EnvironmentValue("HOME"));
    if (!path || !MakeFolders(*path))
        return std::nullopt;
    return RecoveryFolder(*path);
}

std::vector<RecoveryOffer> RecoveryFolder::Offers(const ProcessTable& now) const {
    std::vector<RecoveryOffer> offers;
    for (const std::string& name : FileNames(m_path)) {
        const auto writer = RecoveryFileWriter(name);
        if (!writer || IsRunning(*writer, now))
            continue;
        RecoveryOffer offer;
        offer.file = FileNamed(name);
        const RecoveryTrouble trouble = Read(offer.file, offer.contents);
        // Left in place and not shown, so that an editor that knows the version can still offer
        // it.
        if (trouble == RecoveryTrouble::UnknownVersion)
            continue;
        offer.damaged = trouble == RecoveryTrouble::Damaged;
        offers.push_back(std::move(offer));
    }
    // Where one is damaged and the other not, the whole one goes first; otherwise the later change
    // does. Damaged files all keep the default time 0, so the stable sort leaves them in name
    // order.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        if (a.damaged != b.damaged)
            return b.damaged;
        return a.contents.changedAt > b.contents.changedAt;
    });
    return offers;
}

std::optional<RecoveryFile>
RecoveryFolder::TakeOver(const std::string& file, const std::string& own, const ProcessTable& now) {
    const std::size_t slash = file.find_last_of('/');
    const auto writer =
        RecoveryFileWriter(slash == std::string::npos ? file : file.substr(slash + 1));
    // The rename comes last, after the writer is known to have ended. When two starts reach for
    // one file, the second no longer finds the old name, its rename fails and it gets nothing.
    if (!writer || IsRunning(*writer, now) || std::rename(file.c_str(), own.c_str()) != 0)
        return std::nullopt;
    RecoveryFile taken;
    if (Read(own, taken) != RecoveryTrouble::None) {
        std::remove(own.c_str());
        return std::nullopt;
    }
    return taken;
}

RecoveryPlan PlanRecovery(const std::vector<RecoveryOffer>& offers,
                          const std::vector<RecoveryChoice>& choices) {
    assert(offers.size() == choices.size() && "one choice for each offer");
    RecoveryPlan plan;
    // With no damaged file, the choices Recover, Discard, Recover put the first offer in `here`,
    // the second in `remove` and the third in `elsewhere`.
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const RecoveryOffer& offer = offers[i];
        if (offer.damaged || choices[i] == RecoveryChoice::Discard)
            plan.remove.push_back(offer.file);
        else if (!plan.here)
            plan.here = offer;
        else
            plan.elsewhere.push_back(offer.file);
    }
    return plan;
}
