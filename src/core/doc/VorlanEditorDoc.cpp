#include "core/doc/VorlanEditorDoc.h"

#include "core/doc/Archive.h"
#include "core/model/Node.h"
#include "core/model/Point.h"
#include "core/model/Rect.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/MemoryReach.h"
#include "core/platform/Profile.h"
#include "core/platform/Prompt.h"
#include "core/settings/SettingsTable.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <string>

namespace {

constexpr std::size_t kGrowth = 4096;
constexpr std::size_t kHeaderBytes = 19;
constexpr std::size_t kNodeBytes = 12;

constexpr const char* kNotAVorlanFile = "   This is not a Vorlan Editor file!";
constexpr const char* kErrorReading = "   Error while reading file!";

std::string NoMemoryToOpen(const std::string& name) {
    return "Not enough memory to open \"" + name + "\".";
}

// A node costs its CNode with the allocator's header, and its bytes in the undo snapshot.
constexpr std::uint64_t kNodeMemory = sizeof(CNode) + 16 + kNodeBytes;

// How a version's nodes are stored: 1.2 keeps each node's mark after its x and y.
enum class Layout { V10, V12 };

constexpr std::size_t NodeBytes(Layout layout) {
    return layout == Layout::V12 ? kNodeBytes : 8;
}

// The layout the magic string names; nothing for bytes that are no document, also for a file
// too short to hold the string.
std::optional<Layout> ReadLayout(Archive& archive) {
    std::optional<std::string> magic;
    try {
        magic = archive.ReadString();
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
    if (magic == CVorlanEditorDoc::kMagic)
        return Layout::V12;
    if (magic == CVorlanEditorDoc::kMagicV10)
        return Layout::V10;
    return std::nullopt;
}

// The memory the nodes of a document's bytes take: as many as its count announces, but no
// more than its bytes hold, since a damaged file's count may say anything. Nothing for bytes
// that are no document; the reader says so.
std::uint64_t NodeMemoryOf(std::span<const unsigned char> bytes) {
    Archive archive(bytes);
    const std::optional<Layout> layout = ReadLayout(archive);
    if (!layout)
        return 0;
    try {
        archive.ReadInt32();
        const std::int32_t count = archive.ReadInt32();
        const std::uint64_t held = archive.Remaining() / NodeBytes(*layout);
        return std::min<std::uint64_t>(std::max(count, 0), held) * kNodeMemory;
    } catch (const ArchiveError&) {
        return 0;
    }
}

DocumentViews& NoViews() {
    static DocumentViews none;
    return none;
}

// The profile keeps the extrusion height in hundred-thousandths. The product is formed in
// double precision so that 0.7f, held as slightly less than 0.7, is written as 69999.
// A stored value the "3D Object" page would refuse (a hand-edited profile) is brought into
// its range, as the other profile values are.
float ExtrusionHeightFromProfile(int stored) {
    if (stored <= 0)
        return 1.0f;
    return static_cast<float>(
        std::clamp(stored * 0.00001, settings::ExtrusionHeight.min, settings::ExtrusionHeight.max));
}

int ExtrusionHeightToProfile(float height) {
    const double scaled = static_cast<double>(height) * 100000.0;
    if (!(scaled >= 1.0)) // truncates to 0 or less, or is not a number
        return 100000;
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(scaled);
}

} // namespace

CVorlanEditorDoc::CVorlanEditorDoc(Profile& profile, Prompt& prompt)
    : CUndoBuffer(settings::UndoLevels.fallback), m_profile(profile), m_prompt(prompt),
      m_memoryReach(MemoryWithinReach), m_views(&NoViews()) {
    ReadProfile();
    m_committedSettings = CurrentSettings();
}

CVorlanEditorDoc::~CVorlanEditorDoc() {
    WriteProfile();
    DeleteContents();
}

// Values from the profile that the settings pages would refuse (a hand-edited profile, say)
// are brought into range: a step count or a section count of 0 would make the curve and
// the solids undefined.
void CVorlanEditorDoc::ReadProfile() {
    const auto read = [this](const IntSetting& setting) {
        return setting.Clamp(m_profile.GetInt(setting.section, setting.key, setting.fallback));
    };
    povOptions.mapping = static_cast<PovMapping>(read(settings::PropMapping));
    povOptions.proportionalFactor = read(settings::ProportionalFactor);
    curveSettings.steps = read(settings::EditorSteps);
    solidSettings.steps = read(settings::PreviewSteps);
    solidSettings.sections = read(settings::Sections);
    SetLevels(read(settings::UndoLevels));
    const RealSetting& height = settings::ExtrusionHeight;
    solidSettings.extrusionHeight = ExtrusionHeightFromProfile(
        m_profile.GetInt(height.section, height.key, height.Stored(height.fallback)));
}

void CVorlanEditorDoc::WriteProfile() {
    const auto write = [this](const IntSetting& setting, int value) {
        m_profile.WriteInt(setting.section, setting.key, value);
    };
    write(settings::PropMapping, static_cast<int>(povOptions.mapping));
    write(settings::ProportionalFactor, povOptions.proportionalFactor);
    write(settings::EditorSteps, curveSettings.steps);
    write(settings::PreviewSteps, solidSettings.steps);
    write(settings::Sections, solidSettings.sections);
    write(settings::UndoLevels, Levels());
    m_profile.WriteInt(settings::ExtrusionHeight.section, settings::ExtrusionHeight.key,
                       ExtrusionHeightToProfile(solidSettings.extrusionHeight));
}

void CVorlanEditorDoc::ToggleFlipNormals() {
    solidSettings.flipNormals = !solidSettings.flipNormals;
    MarkCommit(DocumentPart::Settings);
    UpdateAllViews();
}

// The sheet hands back every value, changed or not, and the views re-read them all (the
// preview decides its culling anew); only a different value makes a new revision.
void CVorlanEditorDoc::CommitSettings() {
    if (CurrentSettings() == m_committedSettings)
        m_observers.Mark(DocumentPart::Settings);
    else
        MarkCommit(DocumentPart::Settings);
    UpdateAllViews();
}

void CVorlanEditorDoc::SetViews(DocumentViews* views) {
    m_views = views ? views : &NoViews();
}

// A new revision stands for the settings as they are now, so that the next settings commit
// compares with them.
void CVorlanEditorDoc::MarkCommit(DocumentPart part) {
    m_observers.RaiseRevision();
    m_observers.Mark(part);
    m_committedSettings = CurrentSettings();
}

// New and Open: the observers start afresh, the title and the modified state included.
void CVorlanEditorDoc::MarkReplaced(DocumentPart how) {
    MarkCommit(DocumentPart::Curve);
    m_observers.Mark(how);
    m_observers.Mark(DocumentPart::File);
}

void CVorlanEditorDoc::TellObservers() {
    if (m_modified != m_toldModified || m_pathName != m_toldPath) {
        m_toldModified = m_modified;
        m_toldPath = m_pathName;
        m_observers.Mark(DocumentPart::File);
    }
    m_observers.Tell();
}

void CVorlanEditorDoc::RedrawEditor() {
    m_views->RedrawEditor();
    TellObservers();
}

void CVorlanEditorDoc::UpdateAllViews() {
    m_views->UpdateAllViews();
    TellObservers();
}

void CVorlanEditorDoc::SetModifiedFlag(bool modified) {
    m_modified = modified;
    TellObservers();
}

void CVorlanEditorDoc::CheckpointCurve() {
    TakeCheckpoint();
    m_modified = true;
    MarkCommit(DocumentPart::Curve);
}

void CVorlanEditorDoc::Commit() {
    CheckpointCurve();
    UpdateAllViews();
}

// The observers are told at once, although the views' update is left to the caller: whoever
// follows the curve hears of each commit as it happens.
void CVorlanEditorDoc::CommitEdit() {
    CheckpointCurve();
    TellObservers();
}

void CVorlanEditorDoc::ClampPoint(Point& point) {
    point.x = std::max(point.x, 0);
    point.y = std::max(point.y, 0);
}

CNode* CVorlanEditorDoc::AppendNode(Point point, std::int32_t mark) {
    auto* node = new CNode(point.x, point.y, mark);
    node->previous = m_last;
    if (m_last != nullptr)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    ++m_count;
    return node;
}

Curve CVorlanEditorDoc::CurveValue() const {
    Curve curve;
    curve.points.reserve(static_cast<std::size_t>(m_count));
    for (const CNode* node = m_first; node != nullptr; node = node->next)
        curve.points.push_back({node->x, node->y, node->selected});
    curve.closed = m_closed != 0;
    return curve;
}

void CVorlanEditorDoc::ShowDraggedCurve(const DraggedCurve& drag) {
    m_drag = &drag;
    m_observers.TellDragged();
}

void CVorlanEditorDoc::EndDraggedCurve(const DraggedCurve& drag) {
    if (m_drag != &drag)
        return;
    m_drag = nullptr;
    m_observers.TellDragged();
}

bool CVorlanEditorDoc::DraggedCurveValue(Curve& curve) const {
    if (m_drag == nullptr)
        return false;
    m_drag->CurveAtRelease(curve);
    return true;
}

void CVorlanEditorDoc::ReplaceCurve(const Curve& curve) {
    m_views->ChainReplaced();
    DeleteContents();
    for (const CurvePoint& point : curve.points)
        AppendNode({point.x, point.y}, point.mark);
    m_closed = curve.closed && m_count >= 3 ? 1 : 0;
    Commit();
}

void CVorlanEditorDoc::AddNode(Point point) {
    ClampPoint(point);
    AppendNode(point, 0);
    Commit();
}

void CVorlanEditorDoc::InsertNode(Point point) {
    if (m_first == nullptr) {
        ClampPoint(point);
        m_current = AppendNode(point, 0);
        Commit();
        return;
    }
    assert(m_current != nullptr && "InsertNode needs the current node that ends the segment");
    ClampPoint(point);
    auto* node = new CNode(point.x, point.y);
    ++m_count;
    node->next = m_current;
    node->previous = m_current->previous;
    if (m_current->previous != nullptr)
        m_current->previous->next = node;
    else
        m_first = node;
    m_current->previous = node;
    m_current = node;
    Commit();
}

void CVorlanEditorDoc::MoveCurrentNode(Point point) {
    if (m_current == nullptr)
        return;
    ClampPoint(point);
    m_current->x = point.x;
    m_current->y = point.y;
    Commit();
}

CNode* CVorlanEditorDoc::NodeAt(int index) const {
    if (index < 0)
        return nullptr;
    CNode* node = m_first;
    for (; node != nullptr && index > 0; --index)
        node = node->next;
    return node;
}

int CVorlanEditorDoc::CurrentIndex() const {
    int index = 0;
    for (const CNode* node = m_first; node != nullptr; node = node->next, ++index)
        if (node == m_current)
            return index;
    return -1;
}

void CVorlanEditorDoc::MoveNode(int index, Point point) {
    CNode* node = NodeAt(index);
    assert(node != nullptr && "a typed move names a node of the chain");
    ClampPoint(point);
    m_current = node;
    node->x = point.x;
    node->y = point.y;
    m_views->NodeMoved(*node);
    Commit();
}

void CVorlanEditorDoc::SelectRows(std::span<const int> rows, int current) {
    assert(std::is_sorted(rows.begin(), rows.end()) && "the selected rows come in chain order");
    auto row = rows.begin();
    int index = 0;
    m_current = nullptr;
    for (CNode* node = m_first; node != nullptr; node = node->next, ++index) {
        const bool selected = row != rows.end() && *row == index;
        if (selected)
            ++row;
        node->selected = selected ? 1 : 0;
        if (index == current)
            m_current = node;
    }
    m_observers.Mark(DocumentPart::Selection);
    if (rows.size() >= 2)
        m_views->BuildGroupRecordFromAll(static_cast<int>(rows.size()));
    else
        m_views->DiscardGroupRecord();
    RedrawEditor();
}

int CVorlanEditorDoc::SelectInRect(Rect rect) {
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    int inside = 0;
    for (CNode* node = m_first; node != nullptr; node = node->next) {
        const bool hit = node->x >= rect.left && node->x < rect.right && node->y >= rect.top &&
                         node->y < rect.bottom;
        node->selected = hit ? 1 : 0;
        if (hit) {
            m_current = node;
            ++inside;
        }
    }
    m_observers.Mark(DocumentPart::Selection);
    return inside;
}

void CVorlanEditorDoc::SelectCurrentNode(bool keepOthers) {
    if (m_current == nullptr)
        return;
    if (!keepOthers)
        for (CNode* node = m_first; node != nullptr; node = node->next)
            node->selected = 0;
    m_current->selected = 1;
    m_observers.Mark(DocumentPart::Selection);
}

void CVorlanEditorDoc::DeselectAll() {
    for (CNode* node = m_first; node != nullptr; node = node->next)
        node->selected = 0;
    m_observers.Mark(DocumentPart::Selection);
    m_views->DiscardGroupRecord();
    RedrawEditor();
}

void CVorlanEditorDoc::SelectAll() {
    for (CNode* node = m_first; node != nullptr; node = node->next)
        node->selected = 1;
    m_observers.Mark(DocumentPart::Selection);
    m_views->BuildGroupRecordFromAll(m_count);
    RedrawEditor();
}

// With no node selected there is nothing to move on from, and nothing changes.
void CVorlanEditorDoc::SelectNextNode() {
    CNode* node = m_first;
    while (node != nullptr && node->selected == 0)
        node = node->next;
    if (node == nullptr)
        return;
    node->selected = 0;
    (node->next != nullptr ? node->next : m_first)->selected = 1;
    m_observers.Mark(DocumentPart::Selection);
}

void CVorlanEditorDoc::Unlink(CNode* node) {
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        m_first = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else
        m_last = node->previous;
    if (node == m_current)
        m_current = nullptr;
    delete node;
    --m_count;
}

void CVorlanEditorDoc::DeleteSelectedNodes() {
    m_views->DiscardGroupRecord();
    for (CNode* node = m_first; node != nullptr;) {
        CNode* following = node->next;
        if (node->selected != 0)
            Unlink(node);
        node = following;
    }
    m_closed = m_closed != 0 && m_count > 2 ? 1 : 0;
    Commit();
}

void CVorlanEditorDoc::ToggleOpenClose() {
    if (m_closed != 0)
        m_closed = 0;
    else if (m_count < 3)
        return;
    else
        m_closed = 1;
    Commit();
}

void CVorlanEditorDoc::DeleteContents() {
    for (CNode* node = m_last; node != nullptr;) {
        CNode* before = node->previous;
        delete node;
        node = before;
    }
    m_closed = 0;
    m_first = m_last = m_current = nullptr;
    m_count = 0;
}

std::size_t CVorlanEditorDoc::SnapshotSizeHint() const {
    return kHeaderBytes + kNodeBytes * static_cast<std::size_t>(m_count);
}

void CVorlanEditorDoc::Serialize(Archive& archive) {
    if (archive.IsStoring()) {
        Store(archive);
        m_modified = false;
        return;
    }
    const std::optional<Layout> layout = ReadLayout(archive);
    if (!layout) {
        m_prompt.Warn(kNotAVorlanFile);
        return;
    }
    const bool v12 = *layout == Layout::V12;
    m_loadedVersion = v12 ? "1.2" : "1.0";
    try {
        DeleteContents();
        m_closed = archive.ReadInt32();
        m_count = archive.ReadInt32();
        ReadNodes(archive, v12);
    } catch (const ArchiveError&) {
        RestoreInvariants();
        m_prompt.Warn(kErrorReading);
        return;
    }
    RestoreInvariants();
}

void CVorlanEditorDoc::Store(Archive& archive) const {
    archive.WriteString(kMagic);
    archive.WriteInt32(m_closed);
    archive.WriteInt32(m_count);
    for (const CNode* node = m_first; node != nullptr; node = node->next) {
        archive.WriteInt32(node->x);
        archive.WriteInt32(node->y);
        archive.WriteInt32(node->selected);
    }
}

// Nodes are created one at a time as their bytes arrive, never from the announced count,
// so a huge or negative count costs nothing.
void CVorlanEditorDoc::ReadNodes(Archive& archive, bool withMarks) {
    const std::int32_t announced = m_count;
    m_count = 0;
    for (std::int32_t i = 0; i < announced; ++i) {
        const std::int32_t x = archive.ReadInt32();
        const std::int32_t y = archive.ReadInt32();
        const std::int32_t mark = withMarks ? archive.ReadInt32() : 0;
        AppendNode({x, y}, mark);
    }
}

// A damaged file keeps the nodes that were read completely; the count becomes the chain's
// length, and the curve is closed only when the flag is set (any non-zero value) and at
// least three nodes are left.
void CVorlanEditorDoc::RestoreInvariants() {
    std::int32_t length = 0;
    for (const CNode* node = m_first; node != nullptr; node = node->next)
        ++length;
    m_count = length;
    m_closed = m_closed != 0 && m_count >= 3 ? 1 : 0;
    m_current = nullptr;
}

void CVorlanEditorDoc::TakeCheckpoint() {
    PushCheckpoint(SaveToBytes());
}

void CVorlanEditorDoc::StartHistory() {
    // Per document: a shared history let Undo after Open save the old curve over the new file.
    ClearHistory();
    TakeCheckpoint();
}

bool CVorlanEditorDoc::Undo() {
    const Snapshot* snapshot = StepBack();
    if (snapshot != nullptr)
        RestoreSnapshot(*snapshot);
    UpdateAllViews();
    return snapshot != nullptr;
}

bool CVorlanEditorDoc::Redo() {
    const Snapshot* snapshot = StepForward();
    if (snapshot != nullptr)
        RestoreSnapshot(*snapshot);
    UpdateAllViews();
    return snapshot != nullptr;
}

void CVorlanEditorDoc::RestoreSnapshot(const Snapshot& snapshot) {
    m_views->ChainReplaced();
    DeleteContents();
    Archive archive{std::span<const unsigned char>(snapshot)};
    Serialize(archive);
    MarkCommit(DocumentPart::Curve);
}

std::vector<unsigned char> CVorlanEditorDoc::CurrentBytes() const {
    std::vector<unsigned char> bytes;
    bytes.reserve(SnapshotSizeHint());
    Archive archive(bytes, kGrowth);
    Store(archive);
    archive.Close();
    return bytes;
}

// As every write of the document does, this one clears the modified flag.
std::vector<unsigned char> CVorlanEditorDoc::SaveToBytes() {
    std::vector<unsigned char> bytes = CurrentBytes();
    m_modified = false;
    return bytes;
}

void CVorlanEditorDoc::LoadFromBytes(std::span<const unsigned char> bytes) {
    DeleteContents();
    m_modified = true;
    if (!bytes.empty()) {
        Archive archive(bytes);
        Serialize(archive);
    }
    m_modified = false;
}

bool CVorlanEditorDoc::OnNewDocument() {
    DeleteContents();
    m_pathName.clear();
    m_modified = false;
    m_closed = 0;
    m_views->ResetPreviewSolid();
    m_views->ForgetPreviewLists();
    StartHistory();
    MarkReplaced(DocumentPart::New);
    TellObservers();
    return true;
}

bool CVorlanEditorDoc::OnOpenDocument(const std::string& path) {
    // The longest magic string form (0xFF FF FF, a 32-bit length, the text), the closed flag,
    // the count and the most nodes a count can announce: no larger file can be a document.
    constexpr std::uint64_t kLargestDocument =
        7 + std::char_traits<char>::length(kMagic) + 8 + 12ULL * INT32_MAX;
    std::string reason;
    std::optional<std::string> contents;
    // Linux hands out more memory than it has: a document that cannot be held is refused
    // before its pages are filled, when running out could only end with the process killed.
    std::error_code sizeError;
    if (const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        !sizeError && size <= kLargestDocument && size > m_memoryReach()) {
        m_prompt.Warn(NoMemoryToOpen(path));
        return false;
    }
    // The whole file is held while its nodes are made: a huge one (a sparse file costs no
    // disk) may not fit, and the document open before stays as it was.
    try {
        contents = ReadWholeFile(path, reason, kLargestDocument);
    } catch (const std::bad_alloc&) {
        m_prompt.Warn(NoMemoryToOpen(path));
        return false;
    }
    if (!contents) {
        m_prompt.Warn("Cannot open \"" + path + "\": " + reason + ".");
        return false;
    }
    return TakeContents(
        std::span(reinterpret_cast<const unsigned char*>(contents->data()), contents->size()), path,
        false);
}

bool CVorlanEditorDoc::OnRecoverDocument(std::span<const unsigned char> bytes,
                                         const std::string& path) {
    return TakeContents(bytes, path, true);
}

bool CVorlanEditorDoc::TakeContents(std::span<const unsigned char> bytes, const std::string& path,
                                    bool modified) {
    // Counted before a node is made, so that the document open before stays as it was.
    if (NodeMemoryOf(bytes) > m_memoryReach()) {
        m_prompt.Warn(NoMemoryToOpen(path.empty() ? Title() : path));
        return false;
    }
    try {
        LoadFromBytes(bytes);
    } catch (const std::bad_alloc&) {
        DeleteContents();
        m_modified = false;
        MarkCommit(DocumentPart::Curve);
        TellObservers();
        m_prompt.Warn(NoMemoryToOpen(path.empty() ? Title() : path));
        return false;
    }
    m_views->ForgetPreviewLists();
    StartHistory();
    m_pathName = path;
    m_modified = modified;
    MarkReplaced(DocumentPart::Opened);
    TellObservers();
    return true;
}

bool CVorlanEditorDoc::OnSaveDocument(const std::string& path) {
    const bool wasModified = m_modified;
    const std::vector<unsigned char> bytes = SaveToBytes();
    if (const auto reason = WriteFileAtomically(path, bytes)) {
        m_modified = wasModified;
        m_prompt.Warn("Cannot save " + QuotedFileName(path) + ": " + *reason + ".");
        return false;
    }
    m_modified = false;
    m_pathName = path;
    TellObservers();
    return true;
}

std::string CVorlanEditorDoc::Title() const {
    if (m_pathName.empty())
        return "Untitled";
    const std::size_t slash = m_pathName.find_last_of('/');
    return slash == std::string::npos ? m_pathName : m_pathName.substr(slash + 1);
}
