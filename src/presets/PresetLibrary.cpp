/*
 * Scans preset folders on disk into an ordered list of folders and entries, and tracks one current
 * preset across rescans, saves and stepping. rescanAll builds the list through addFolder, which
 * appends a folder and fills it with rescanFolder; a file is listed only when isValidPresetFile
 * accepts its header and length. current is matched to entries by full file path, so rescans move
 * it to its entry's new indices or mark it invalid. Saves and overwrites write wrapped data
 * through replaceFileWithData and then rescan the folder that holds the file.
 */
#include "presets/PresetLibrary.h"

#include "presets/SafeFileWrite.h"
#include "presets/StrictUtf8.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{
/**
    One level, links followed, hidden entries included, ordered by full path with
    upper-case folding (exact order breaks ties).

    The directory is read here rather than through JUCE, which builds each
    entry's String straight from the raw name: a name that is not valid UTF-8
    (a folder named in Latin-1, say) gives a String that JUCE's text code reads
    past its end. Such names cannot be shown anyway, so they are skipped before
    a String is made of them.
*/
juce::Array<juce::File> listSorted(const juce::File& directory, bool directories, const juce::String& wildcard)
{
    juce::Array<juce::File> found;
    // Errors are reported through this code, not thrown: a missing or unreadable directory gives
    // an empty list, and a failure while advancing ends the listing with what was gathered.
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory.getFullPathName().toStdString(), error), end;
         ! error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (! isStrictUtf8(name.data(), name.size()))
            continue;
        // A type that cannot be determined counts as neither directory nor regular file, so the
        // entry is dropped; when listing files, anything that is not a regular file is dropped
        // too.
        std::error_code typeError;
        if (it->is_directory(typeError) != directories || (! directories && ! it->is_regular_file(typeError)))
            continue;
        const juce::String fileName = juce::String::fromUTF8(name.c_str(), static_cast<int>(name.size()));
        // The wildcard is matched ignoring case, so "*.tessaropreset" also lists a file ending
        // ".TESSAROPRESET".
        if (fileName.matchesWildcard(wildcard, true))
            found.add(directory.getChildFile(fileName));
    }

    // Example: "a/Pad" and "a/pad" fold equal, then exact comparison puts "a/Pad" first because
    // 'P' sorts before 'p'; the result does not depend on the order the directory yields entries.
    std::sort(found.begin(), found.end(), [](const juce::File& a, const juce::File& b) {
        const juce::String& pathA = a.getFullPathName();
        const juce::String& pathB = b.getFullPathName();
        const int folded = pathA.compareIgnoreCase(pathB);
        return folded != 0 ? folded < 0 : pathA.compare(pathB) < 0;
    });
    return found;
}

// C0 controls, DEL and the C1 range; isValidPresetName refuses any name containing one.
bool isControlCharacter(juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}
} // namespace

PresetLibrary::PresetLibrary(PresetFormat formatToUse, PresetPaths pathsToUse, juce::String factoryName,
                             juce::String userName, juce::String missingName)
    : format(std::move(formatToUse)),
      paths(std::move(pathsToUse)),
      factoryFolderName(std::move(factoryName)),
      userFolderName(std::move(userName)),
      missingPresetName(std::move(missingName))
{
    // Every member the scan reads is initialised by the time the body runs.
    rescanAll();
}

const PresetFolder* PresetLibrary::findFolder(int folderIndex) const
{
    if (folderIndex < 0 || folderIndex >= static_cast<int>(folders.size()))
        return nullptr;
    return &folders[static_cast<size_t>(folderIndex)];
}

const PresetEntry* PresetLibrary::findEntry(int folderIndex, int entryIndex) const
{
    // Null for either index out of range, so callers may pass unchecked indices.
    const PresetFolder* folder = findFolder(folderIndex);
    if (folder == nullptr || entryIndex < 0 || entryIndex >= static_cast<int>(folder->entries.size()))
        return nullptr;
    return &folder->entries[static_cast<size_t>(entryIndex)];
}

const PresetEntry* PresetLibrary::findEntryForFile(const juce::File& file) const
{
    // Linear search over every entry of every folder; the first entry whose file equals the given
    // one is returned.
    for (const auto& folder : folders)
        for (const auto& entry : folder.entries)
            if (juce::File(entry.path) == file)
                return &entry;
    return nullptr;
}

juce::File PresetLibrary::getFactoryRoot() const
{
    return paths.sharedFolder.getChildFile(factoryFolderName);
}

juce::File PresetLibrary::getUserRoot() const
{
    return paths.userFolder.getChildFile(userFolderName);
}

juce::File PresetLibrary::getDirectory(const PresetFolder& folder) const
{
    // User folder paths already begin with the user folder name, so they resolve from the user
    // base folder; factory paths are relative to the factory root.
    return folder.isUser ? paths.userFolder.getChildFile(folder.path) : getFactoryRoot().getChildFile(folder.path);
}

int PresetLibrary::entryCount(int folderIndex) const
{
    const PresetFolder* folder = findFolder(folderIndex);
    return folder != nullptr ? static_cast<int>(folder->entries.size()) : 0;
}

void PresetLibrary::rescanAll()
{
    folders.clear();
    // Indices of the old current entry mean nothing in the new list, so the record is emptied and
    // only the placeholder name is set.
    current = {};
    current.name = missingPresetName;

    // Loose files in the factory root are not listed: factory presets live in categories.
    for (const auto& directory : listSorted(getFactoryRoot(), true, "*"))
        addFolder(false, displayNameFor(directory.getFileName(), false), directory.getFileName(), false);

    // User categories store their path with the user folder name in front, matching how
    // getDirectory resolves them.
    for (const auto& directory : listSorted(getUserRoot(), true, "*"))
        addFolder(true, displayNameFor(directory.getFileName(), false),
                  userFolderName + "/" + directory.getFileName(), true);

    // Added unconditionally and last, so the user root is always the final folder; savePreset
    // relies on this when it rescans folders.size() - 1.
    addFolder(true, userFolderName, userFolderName, false);
}

void PresetLibrary::rescanAllKeepingCurrent()
{
    // Copied before rescanAll empties current.
    const PresetEntry before = current;
    rescanAll();

    // Found: the fresh entry with its new indices. Not found, or never valid: the old record stays
    // so its name still shows, but it is marked invalid.
    const PresetEntry* again = before.valid ? findEntryForFile(juce::File(before.path)) : nullptr;
    current = again != nullptr ? *again : before;
    current.valid = again != nullptr;
}

void PresetLibrary::addFolder(bool isUser, const juce::String& displayName, const juce::String& path,
                              bool nameFromPrefix)
{
    const int index = static_cast<int>(folders.size());
    folders.push_back({ isUser, displayName, path, index, {} });
    // A missing directory leaves the folder in the list with no entries, since rescanFolder
    // returns before touching them.
    rescanFolder(index, nameFromPrefix);
}

bool PresetLibrary::rescanFolder(int folderIndex, bool nameFromPrefix)
{
    if (findFolder(folderIndex) == nullptr)
        return false;

    PresetFolder& folder = folders[static_cast<size_t>(folderIndex)];
    const juce::File directory = getDirectory(folder);
    // Returning before clear() keeps any earlier entries when the directory has vanished.
    if (! directory.exists())
        return false;

    folder.entries.clear();
    // Only the user root keeps whole file names; factory folders and user categories drop the
    // number prefix. Example: "02_Warm Pad.tessaropreset" shows as "Warm Pad" in a category but as
    // "02_Warm Pad" in the user root.
    const bool keepWhole = ! nameFromPrefix && folder.isUser;
    // Decided once before the loop, because current may be reassigned inside it.
    const bool currentHere = current.valid && current.folderIndex == folderIndex;
    bool currentFound = false;
    for (const auto& file : listSorted(directory, false, format.getWildcard()))
    {
        // Rejected files take no index, so entryIndex stays contiguous: the third accepted file
        // gets 2 even when others were skipped between them.
        if (! isValidPresetFile(file.getFullPathName()))
            continue;

        PresetEntry entry { true,
                            displayNameFor(file.getFileName(), keepWhole),
                            static_cast<int>(folder.entries.size()),
                            folderIndex,
                            folder.isUser,
                            file.getFullPathName() };
        // The file, not its shown name, is the preset: two files can show one name.
        if (currentHere && juce::File(current.path) == file)
        {
            current = entry;
            currentFound = true;
        }
        folder.entries.push_back(std::move(entry));
    }
    // The current file is gone from its folder; the record stays shown but neighbour and
    // overwriteCurrent no longer act on it.
    if (currentHere && ! currentFound)
        current.valid = false;
    return true;
}

bool PresetLibrary::rescanFolder(int folderIndex)
{
    const PresetFolder* folder = findFolder(folderIndex);
    if (folder == nullptr)
        return false;
    // The full scan names user categories by prefix and keeps whole names in the user root.
    return rescanFolder(folderIndex, folder->isUser && folder->path != userFolderName);
}

bool PresetLibrary::isValidPresetFile(const juce::String& path) const
{
    // Relative paths are refused before a File is built from them.
    if (! juce::File::isAbsolutePath(path))
        return false;

    juce::FileInputStream in { juce::File(path) };
    if (! in.openedOk())
        return false;
    // Zeroed so bytes past a short read are defined; accepts is told how many were actually read.
    juce::uint8 head[PresetFormat::headerSize] {};
    const int read = in.read(head, sizeof(head));
    // A negative count means the read failed.
    return read >= 0 && format.accepts(head, static_cast<size_t>(read), static_cast<juce::uint64>(in.getTotalLength()));
}

std::optional<juce::MemoryBlock> PresetLibrary::unwrapPresetData(const void* bytes, size_t length) const
{
    return format.unwrap(bytes, length);
}

std::optional<juce::MemoryBlock> PresetLibrary::readPayload(const juce::String& path) const
{
    juce::MemoryBlock bytes;
    // The header check runs before the whole file is loaded; unwrap then applies the rule again to
    // the bytes actually loaded, in case the file changed in between.
    if (! isValidPresetFile(path) || ! juce::File(path).loadFileAsData(bytes))
        return std::nullopt;
    return unwrapPresetData(bytes.getData(), bytes.getSize());
}

juce::String PresetLibrary::displayNameFor(const juce::String& fileName, bool keepWhole)
{
    juce::String name = fileName;
    if (! keepWhole)
    {
        // Only the first underscore ends the prefix: "01_My_Pad.tessaropreset" becomes "My_Pad".
        const int underscore = fileName.indexOfChar('_');
        if (underscore < 0)
            return "Unknown name";
        name = fileName.substring(underscore + 1);
    }

    const int lastDot = name.lastIndexOfChar('.');
    if (lastDot < 0)
        return name;
    return name.substring(0, lastDot).removeCharacters(".");
}

bool PresetLibrary::isValidPresetName(const juce::String& name) const
{
    // Separators, parent references and a leading dot are refused so the name stays a single
    // visible file in the user root.
    if (name.trim().isEmpty() || name.startsWithChar('.') || name.contains("..") || name.containsAnyOf("/\\"))
        return false;

    // Most file systems allow 255 bytes in one file name.
    constexpr size_t maxFileNameBytes = 255;
    // Bytes are counted, not characters, including the dot and extension: a 241-byte name plus
    // ".tessaropreset" makes 255 and passes, one byte more fails.
    if ((name + "." + format.getExtension()).getNumBytesAsUTF8() > maxFileNameBytes)
        return false;

    // Walks whole code points, so multi-byte characters are tested as single characters.
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        if (isControlCharacter(p.getAndAdvance()))
            return false;
    return true;
}

bool PresetLibrary::presetFileExists(const juce::String& name) const
{
    // The same target path savePreset writes, so true means that save would replace this file.
    return getUserRoot().getChildFile(name + "." + format.getExtension()).exists();
}

void PresetLibrary::setCurrent(int folderIndex, int entryIndex)
{
    if (findFolder(folderIndex) == nullptr)
        return;

    // This empties the record entirely, name included, unlike rescanAll, which keeps the
    // placeholder name.
    if (entryIndex < 0)
        current = {};
    else if (const PresetEntry* entry = findEntry(folderIndex, entryIndex))
        current = *entry;
}

void PresetLibrary::invalidateCurrent()
{
    current.valid = false;
}

void PresetLibrary::invalidateCurrent(const juce::String& newName)
{
    current.valid = false;
    current.name = newName;
}

std::optional<PresetPosition> PresetLibrary::neighbour(int step) const
{
    if (! current.valid)
        return std::nullopt;

    // Example, step 1 from the last entry of folder 0, folder 1 empty, folder 2 filled: the entry
    // runs past folder 0, folder 1 starts at 0 but has no entries, folder 2 yields entry 0.
    // Stepping back, entryCount - 1 is -1 for an empty folder, so it is passed over the same way.
    int folder = current.folderIndex;
    int entry = current.entryIndex + step;
    while (findFolder(folder) != nullptr)
    {
        if (entry >= 0 && entry < entryCount(folder))
            return PresetPosition { folder, entry };
        folder += step;
        // Once folder leaves the list, entryCount gives 0 and findFolder ends the loop at its next
        // check.
        entry = step > 0 ? 0 : entryCount(folder) - 1;
    }
    return std::nullopt;
}

std::optional<PresetPosition> PresetLibrary::nextPosition() const
{
    return neighbour(1);
}

std::optional<PresetPosition> PresetLibrary::previousPosition() const
{
    return neighbour(-1);
}

bool PresetLibrary::prepareUserRoot() const
{
    juce::File level = paths.userFolder;
    // Each "/"-separated part of the user folder name is handled in turn, so a nested name creates
    // every missing level.
    for (const auto& part : juce::StringArray::fromTokens(userFolderName, "/", ""))
    {
        level = level.getChildFile(part);
        if (level.existsAsFile())
        {
            std::cout << "Invalid path (pathname is file)" << std::endl;
            return false;
        }
        // An existing directory is reused; only a missing one is created, and a failed creation
        // stops the save.
        if (! level.isDirectory() && ! level.createDirectory())
            return false;
    }
    return true;
}

bool PresetLibrary::savePreset(const juce::MemoryBlock& data, const juce::String& name, int folderIndex)
{
    const PresetFolder* folder = findFolder(folderIndex);
    // folderIndex only gates the save by having to name a user folder; its directory is not used
    // for the target.
    if (folder == nullptr || ! folder->isUser || ! isValidPresetName(name) || ! prepareUserRoot())
        return false;

    const juce::File target = getUserRoot().getChildFile(name + "." + format.getExtension());
    // Wrapping adds the header that the rescan's acceptance check looks for.
    if (! replaceFileWithData(target, format.wrap(data)))
        return false;

    // The file always lands in the user root, so that is the folder to list it in.
    rescanFolder(static_cast<int>(folders.size()) - 1);

    // Whatever the naming rule shows for the typed name, the file just written is the current preset.
    if (const PresetEntry* saved = findEntryForFile(target))
        current = *saved;
    return true;
}

bool PresetLibrary::overwriteCurrent(const juce::MemoryBlock& data)
{
    // Writes to the current record's own path, which may lie in a user category rather than the
    // root.
    if (! current.valid || ! current.isUser || ! replaceFileWithData(juce::File(current.path), format.wrap(data)))
        return false;

    // The one-argument rescanFolder picks the naming the full scan uses, and current follows its
    // file to the refreshed entry.
    rescanFolder(current.folderIndex);
    return true;
}
