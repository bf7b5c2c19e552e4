/*
 * Tests QMGlobalSettings, a string key/value store kept in one XML file per name under the user
 * application data directory. A value is written to disk as soon as it is set, and a damaged file
 * opens empty and is replaced whole on the next save. Every settings object on the same file sees
 * a change and tells its listeners. The fixture wipes the folder before each test, and storedZoom
 * reads the file directly rather than through the class.
 */
#include "presets/QMGlobalSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace
{
class RecordingListener : public QMGlobalSettings::Listener
{
public:
    // Keeps every notification in arrival order, so tests can count calls and check each key and
    // value.
    void settingChanged(const juce::String& key, const juce::String& value) override { calls.emplace_back(key, value); }

    std::vector<std::pair<juce::String, juce::String>> calls;
};

juce::MemoryBlock bytesOf(const char* text)
{
    // The terminating NUL is not copied, so the file holds exactly the given text.
    return juce::MemoryBlock(text, std::strlen(text));
}

class GlobalSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starting from an empty folder keeps one test's saved file from feeding the next.
        folder.deleteRecursively();
        folder.createDirectory();
    }

    juce::String storedZoom() const
    {
        // The file is parsed independently of QMGlobalSettings. A missing or invalid file and a
        // missing key each give their own marker text, so a failure shows which of them occurred.
        const auto xml = juce::parseXMLIfTagMatches(settingsFile, "PROPERTIES");
        if (xml == nullptr)
            return "<no valid file>";
        const auto* value = xml->getChildByAttribute("name", "Zoom");
        return value != nullptr ? value->getStringAttribute("val") : "<no Zoom>";
    }

    const juce::File folder =
        juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile("Quellmark/Tessaro");
    // The file is named after the settings name plus ".settings"; the first test checks that
    // getFile agrees.
    const juce::File settingsFile = folder.getChildFile("Tessaro.settings");
};
} // namespace

TEST_F(GlobalSettings, ASetValueIsSavedAtOnceAndToldToTheListeners)
{
    QMGlobalSettings settings("Tessaro");
    EXPECT_EQ(settings.getFile(), settingsFile);
    EXPECT_EQ(settings.getValue("Zoom", "100"), "100") << "no file: the default";
    EXPECT_FALSE(settings.containsKey("Zoom"));

    RecordingListener listener;
    settings.addListener(&listener);
    settings.setValue("Zoom", "150");

    EXPECT_EQ(storedZoom(), "150") << "written before the delayed save could run";
    EXPECT_EQ(settings.getValue("Zoom", "100"), "150");
    EXPECT_EQ(settings.getValue("zoom", "none"), "none") << "keys are case-sensitive";
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], std::make_pair(juce::String("Zoom"), juce::String("150")));

    // A new object on the same name reads the value back from the file just written.
    EXPECT_EQ(QMGlobalSettings("Tessaro").getValue("Zoom", "100"), "150") << "the next editor reads it back";
    settings.removeListener(&listener);
}

TEST_F(GlobalSettings, ADamagedFileOpensEmptyAndTheNextSaveReplacesItWhole)
{
    juce::MemoryBlock randomBytes(512);
    // A fixed seed gives the same bytes on every run.
    juce::Random(20240611).fillBitsRandomly(randomBytes.getData(), randomBytes.getSize());
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "random bytes", randomBytes },
        { "empty file", juce::MemoryBlock() },
        { "truncated XML", bytesOf("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"Zoom\" val=\"15") },
        { "another document", bytesOf("<OTHER><VALUE name=\"Zoom\" val=\"150\"/></OTHER>") },
        // JUCE's XML reader runs past the end of text that is not UTF-8.
        { "XML cut inside a character", bytesOf("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"Zoom\" val=\"15\xf0") },
        // A damaged document on which JUCE's XML reader loops for good.
        { "endless for the XML reader", bytesOf("<?-8\"?>\n\n<PROPERTIES>\ning= encoding=\"UTF-8\"?>>\v  <V>ROPERTIES>\n"
                                                "ing= encoPROP>E<?xml0vee=RTIrding=\"UTF-8\"?>sion=<PROPE;T") },
    };
    for (const auto& [name, content] : cases)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(settingsFile.replaceWithData(content.getData(), content.getSize()));

        QMGlobalSettings settings("Tessaro");
        EXPECT_FALSE(settings.containsKey("Zoom"));
        EXPECT_EQ(settings.getValue("Zoom", "100"), "100");

        settings.setValue("Zoom", "125");
        EXPECT_EQ(storedZoom(), "125");
        // Ignoring hidden files, the folder must hold the settings file alone, so the damaged file
        // was replaced rather than kept beside the new one.
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1)
            << "nothing but the settings file is left";
        // Any file whose name starts with a dot would count here, where a temporary copy would
        // appear.
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, ".*"), 0) << "no temporary file is left";
    }
}

TEST_F(GlobalSettings, AFileInUtf8WithLettersBeyondAsciiLoads)
{
    const char* text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                       "  <VALUE name=\"Zoom\" val=\"175\"/>\n  <VALUE name=\"Note\" val=\"K\xc3\xa4lte\"/>\n</PROPERTIES>\n";
    ASSERT_TRUE(settingsFile.replaceWithData(text, std::strlen(text)));
    QMGlobalSettings settings("Tessaro");
    EXPECT_EQ(settings.getValue("Zoom", "100"), "175");
    // The non-ASCII value must come back as the same characters read from UTF-8.
    EXPECT_EQ(settings.getValue("Note", ""), juce::String::fromUTF8("K\xc3\xa4lte"));
}

TEST_F(GlobalSettings, AValueSetThroughOneObjectReachesEveryObjectOnTheSameFile)
{
    QMGlobalSettings first("Tessaro");
    auto second = std::make_unique<QMGlobalSettings>("Tessaro");
    QMGlobalSettings otherProduct("Other");
    RecordingListener firstListener, secondListener, otherListener;
    first.addListener(&firstListener);
    second->addListener(&secondListener);
    otherProduct.addListener(&otherListener);

    first.setValue("Zoom", "175");

    // The second object sees the value without reading the file again, so objects on the same file
    // share one store.
    EXPECT_EQ(second->getValue("Zoom", "100"), "175") << "without reloading the file";
    ASSERT_EQ(secondListener.calls.size(), 1u);
    EXPECT_EQ(secondListener.calls[0].second, "175");
    EXPECT_EQ(firstListener.calls.size(), 1u);
    EXPECT_TRUE(otherListener.calls.empty()) << "another file is another store";
    EXPECT_FALSE(otherProduct.containsKey("Zoom"));

    // An editor closed by a listener takes its settings object with it; it must not be told any more.
    struct Closer : QMGlobalSettings::Listener
    {
        // Destroys the second object from inside the notification, while the first object is still
        // dispatching.
        std::unique_ptr<QMGlobalSettings>* victim;
        void settingChanged(const juce::String&, const juce::String&) override { victim->reset(); }
    } closer;
    closer.victim = &second;
    first.addListener(&closer);
    first.setValue("Zoom", "200");
    // The second object was destroyed mid-dispatch and its listener got no further call, so
    // dispatch must cope with objects leaving during it.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondListener.calls.size(), 1u);
    // The value still reached the file even though a listener destroyed an object during the
    // notification.
    EXPECT_EQ(storedZoom(), "200");

    first.removeListener(&closer);
    first.removeListener(&firstListener);
    otherProduct.removeListener(&otherListener);
}
