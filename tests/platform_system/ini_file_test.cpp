/*
 * Runs the two INI classes over files in a scratch folder and compares the values read and the
 * bytes left on the disk. TIniFile reads by the profile rules and also writes, each write reaching
 * the file at once unless HoldInMemory is in force; TMemIniFile serves here only as a reader that
 * returns values as stored. Several tests run both over one file, so that their differences stand
 * side by side. The bytes expected after a write pin down what must survive it: comments, key
 * spelling, a byte order mark, the file's mode and links to it.
 */
#include "platform/system/ini_file.h"
#include "platform/system/mem_ini_file.h"
#include "support/scratch_folder.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Opened as binary, so that line ends and byte order marks are compared exactly. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Main comes in two parts with different letter case, and the second repeats Plain: the parts
// count as one section, in which the first Plain wins.
const std::string SampleIni = "; settings\n"
                              "Orphan=before any section\n"
                              "[Main]\n"
                              "  Plain  =  value  \n"
                              "Quoted=\"  padded  \"\n"
                              "Single='x'\n"
                              "Mismatched=\"x'\n"
                              "LoneQuote=\"\n"
                              "Empty=\n"
                              "Line without equals\n"
                              ";Commented=1\n"
                              "\n"
                              "[Other]\n"
                              "Key=other\n"
                              "[main]\n"
                              "Late=from the second part\n"
                              "Plain=shadowed\n"
                              "[Empty]\n";

TEST(IniFile, ReadsValuesByTheProfileRulesAndTheMemoryReaderAsStored)
{
    ScratchFolder folder;
    const std::string name = folder.Write("a.ini", SampleIni);
    const TIniFile ini(name);
    const TMemIniFile mem(name);
    // The profile reader takes off one pair of matching quotes and so keeps the blanks inside
    // them; the memory reader leaves the quotes in the value. Mismatched or single quotes are
    // plain text to both.
    struct
    {
        const char* Section;
        const char* Key;
        const char* ProfileValue;
        const char* MemoryValue;
    } const cases[] = {
        {"MAIN", "plain", "value", "value"},
        {"Main", "Quoted", "  padded  ", "\"  padded  \""},
        {"Main", "Single", "x", "'x'"},
        {"Main", "Mismatched", "\"x'", "\"x'"},
        {"Main", "LoneQuote", "\"", "\""},
        {"Main", "Empty", "", ""},
        {"mAIN", "late", "from the second part", "from the second part"},
        {"Main", "Line without equals", "<none>", "<none>"},
        {"Main", "Commented", "<none>", "<none>"},
        {"Main", ";Commented", "<none>", "<none>"},
        {"Main", "Orphan", "<none>", "<none>"},
        {"Other", "Plain", "<none>", "<none>"},
        {"Missing", "Plain", "<none>", "<none>"},
    };
    // The default is a text that no row holds, so a missing key can be told from one with an empty
    // value.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "<none>"), c.ProfileValue);
        EXPECT_EQ(mem.ReadString(c.Section, c.Key, "<none>"), c.MemoryValue);
    }
    EXPECT_TRUE(ini.ValueExists("main", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Main", "Commented"));
}

TEST(IniFile, ListsSectionsAndKeysOnceInFileOrder)
{
    ScratchFolder folder;
    const std::string name = folder.Write("a.ini", SampleIni);
    for (const TCustomIniFile* ini : {static_cast<TCustomIniFile*>(new TIniFile(name)),
                                      static_cast<TCustomIniFile*>(new TMemIniFile(name))}) {
        // The later [main] adds no entry of its own: its keys join Main, which keeps the spelling
        // and the place of its first header.
        EXPECT_EQ(ini->ReadSections(), (std::vector<std::string>{"Main", "Other", "Empty"}));
        EXPECT_EQ(ini->ReadSection("MAIN"),
                  (std::vector<std::string>{"Plain", "Quoted", "Single", "Mismatched", "LoneQuote", "Empty",
                                            "Late"}));
        EXPECT_TRUE(ini->SectionExists("empty"));
        EXPECT_FALSE(ini->SectionExists("Orphan"));
        EXPECT_TRUE(ini->ReadSection("Empty").empty());
        delete ini;
    }
    // Index 1 is the second key, Quoted, so the whole-section read follows the same quote rule as
    // ReadString.
    EXPECT_EQ(TIniFile(name).ReadSectionValues("Main")[1], "Quoted=  padded  ");
    EXPECT_EQ(TMemIniFile(name).ReadSectionValues("Main")[1], "Quoted=\"  padded  \"");
}

TEST(IniFile, MissingFileGivesDefaults)
{
    ScratchFolder folder;
    const TIniFile ini(folder / "none.ini");
    EXPECT_EQ(ini.ReadString("Main", "Key", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Main", "Key", 7), 7);
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_EQ(TMemIniFile(folder / "none.ini").ReadString("Main", "Key", "dflt"), "dflt");
}

TEST(IniFile, LongValuesReadWhole)
{
    ScratchFolder folder;
    std::string longValue;
    // 3000 characters of two bytes make 6000 bytes, so a value cut at a smaller fixed length would
    // show.
    for (int i = 0; i < 3000; ++i) {
        longValue += "\xC3\xA9"; // é
    }
    const std::string name = folder.Write("a.ini", "[S]\nK=" + longValue + "\n");
    EXPECT_EQ(TIniFile(name).ReadString("S", "K", ""), longValue);
    EXPECT_EQ(TMemIniFile(name).ReadString("S", "K", ""), longValue);
}

TEST(IniFile, TypedReadsFollowThePlatformConversions)
{
    // Hexadecimal text may fill all 32 bits, so $FFFFFFFF wraps to -1, while a decimal number
    // beyond the int range gives the default. ReadBool is true for a nonzero integer, and text
    // that is no integer gives its default, true here.
    struct
    {
        const char* Text;
        int Integer; // with default -99
        bool Bool;   // with default true
    } const integers[] = {
        {"42", 42, true},
        {"-7", -7, true},
        {"+3", 3, true},
        {"0", 0, false},
        {"$1F", 31, true},
        {"0x10", 16, true},
        {"0XfF", 255, true},
        {"$FFFFFFFF", -1, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", -99, true},
        {"$100000000", -99, true},
        {"12abc", -99, true},
        {"abc", -99, true},
        {"", -99, true},
        {"--3", -99, true},
        {"0x", -99, true},
        {"$-1", -99, true},
        {"' 5'", 5, true},
        {"1.5", -99, true},
    };
    ScratchFolder folder;
    std::string text = "[I]\n";
    for (size_t i = 0; i < std::size(integers); ++i) {
        // The key carries the row's index, which ties each line of the file to its expected
        // values.
        text += "K" + std::to_string(i) + "=" + integers[i].Text + "\n";
    }
    const TIniFile ini(folder.Write("a.ini", text));
    for (size_t i = 0; i < std::size(integers); ++i) {
        SCOPED_TRACE(integers[i].Text);
        const std::string key = "K" + std::to_string(i);
        EXPECT_EQ(ini.ReadInteger("I", key, -99), integers[i].Integer);
        EXPECT_EQ(ini.ReadBool("I", key, true), integers[i].Bool);
    }

    // A single comma is taken as the decimal point, so 1,5 is 1.5. It is never a thousands mark:
    // 1,000.5 has two separators and gives the default, as does inf.
    struct
    {
        const char* Text;
        double Value; // with default -1
    } const floats[] = {{"1.5", 1.5},  {"1,5", 1.5}, {"-2.25e2", -225}, {"+0.5", 0.5}, {"7", 7},
                        {"1.2.3", -1}, {"abc", -1},  {"", -1},          {"inf", -1},   {"1,000.5", -1}};
    text = "[F]\n";
    for (size_t i = 0; i < std::size(floats); ++i) {
        text += "K" + std::to_string(i) + "=" + floats[i].Text + "\n";
    }
    const TMemIniFile mem(folder.Write("f.ini", text));
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i].Text);
        EXPECT_EQ(mem.ReadFloat("F", "K" + std::to_string(i), -1), floats[i].Value);
    }
}

TEST(IniFile, WritesChangeOnlyTheirLineAndKeepEverythingElse)
{
    ScratchFolder folder;
    // A byte order mark, CR LF line ends, comments and odd spacing, all of which the writes below
    // have to leave as they are.
    const std::string name = folder.Write("a.ini", "\xEF\xBB\xBF; keep me\r\n"
                                                   "[Main]\r\n"
                                                   "Unknown = hand written\r\n"
                                                   "width=1\r\n"
                                                   "\r\n"
                                                   "; about Other\r\n"
                                                   "[Other]\r\n"
                                                   "X=1\r\n");
    TIniFile ini(name);
    // Section and key match in any letter case, and the line keeps the file's own spelling, width.
    ini.WriteInteger("MAIN", "Width", 800);
    // A new key goes after the last key of its section, before the blank line that parts it from
    // the next one.
    ini.WriteBool("Main", "Maximized", true);
    // A new section goes to the end of the file after a blank line, and the next write finds it
    // under another letter case.
    ini.WriteFloat("Progress", "Ratio", 0.25);
    ini.WriteString("progress", "Name", "x");
    EXPECT_EQ(FileBytes(folder / "a.ini"), "\xEF\xBB\xBF; keep me\r\n"
                                           "[Main]\r\n"
                                           "Unknown = hand written\r\n"
                                           "width=800\r\n"
                                           "Maximized=1\r\n"
                                           "\r\n"
                                           "; about Other\r\n"
                                           "[Other]\r\n"
                                           "X=1\r\n"
                                           "\r\n"
                                           "[Progress]\r\n"
                                           "Ratio=0.25\r\n"
                                           "Name=x\r\n");

    ini.DeleteKey("main", "UNKNOWN");
    // The section goes from its header up to the next header, with its closing blank line. The
    // comment about Other stays, because it stands above the header and so belongs to Main.
    ini.EraseSection("other");
    EXPECT_EQ(FileBytes(folder / "a.ini"), "\xEF\xBB\xBF; keep me\r\n"
                                           "[Main]\r\n"
                                           "width=800\r\n"
                                           "Maximized=1\r\n"
                                           "\r\n"
                                           "; about Other\r\n"
                                           "[Progress]\r\n"
                                           "Ratio=0.25\r\n"
                                           "Name=x\r\n");
    EXPECT_EQ(ini.ReadFloat("Progress", "Ratio", 0), 0.25);
}

TEST(IniFile, ValuesReadBackAsWritten)
{
    ScratchFolder folder;
    TIniFile ini(folder / "new.ini");
    // Values that a plain key=value line would lose or change: outer blanks, quotes, line breaks,
    // a nul, bytes that are not UTF-8, and texts that already look like an escape. The nul one
    // needs its length given, since a C string would end at the nul.
    const std::string values[] = {"plain",
                                  "  padded ",
                                  "out ",
                                  " in",
                                  "tab\t",
                                  "\"quoted\"",
                                  "'single'",
                                  "\"half",
                                  "a=b;c",
                                  "",
                                  "\xC3\xA9\xE2\x82\xAC",
                                  "C:\\Program Files\\x",
                                  "/home/u/caf\xE9",
                                  "/home/u/caf\xE9 ",
                                  "\xC3\xA9 and \xE9, 100% \xC3",
                                  "two\nlines\r\n",
                                  std::string("nul\0byte", 8),
                                  "%bytes%/looks escaped %E9",
                                  "%41 %zz %",
                                  std::string(5000, 'x') + " -t 1"};
    for (const std::string& value : values) {
        // Some values are not valid UTF-8, so the trace text is cleaned and cut short before it is
        // printed.
        SCOPED_TRACE(SanitizeUtf8(value.substr(0, 40)));
        ini.WriteString("S", "K", value);
        // Written after K, so the file has to be read and rewritten once more with the odd value
        // in it before that value is checked.
        ini.WriteString("S", "Other", "\xC3\xA9");
        EXPECT_EQ(ini.ReadString("S", "K", "<none>"), value);
        // The other values keep their text: the file is still read as UTF-8.
        EXPECT_TRUE(IsValidUtf8(FileBytes(folder / "new.ini")));
        EXPECT_EQ(ini.ReadString("S", "Other", "<none>"), "\xC3\xA9");
        // Just two keys: a line break inside the value has started no line of its own, and each
        // round has replaced the K before it.
        EXPECT_EQ(TMemIniFile(folder / "new.ini").ReadSection("S"), (std::vector<std::string>{"K", "Other"}));
    }
}

TEST(IniFile, CarriageReturnsLeftAtALineEndAreNoPartOfTheValue)
{
    ScratchFolder folder;
    // The CR before each CR LF is left over at the line's end. After B it also follows a blank,
    // and both have to go.
    const std::string name = folder.Write("a.ini", "[S]\nA=1\r\r\nB=x \r\r\n");
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    ini.WriteString("S", "C", "2"); // rewrites the line ends as plain ones
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    EXPECT_EQ(TMemIniFile(name).ReadString("S", "B", ""), "x");
}

// Lines may end in CR LF, LF or a bare CR, even mixed in one file; a write keeps the file's first line end.
TEST(IniFile, EveryLineEndBreaksALine)
{
    ScratchFolder folder;
    const std::string name = folder.Write("a.ini", "[S]\rA=1\rB=2\r\nC=3\n[T]\rD=4\r");
    for (const TCustomIniFile* ini : {static_cast<TCustomIniFile*>(new TIniFile(name)),
                                      static_cast<TCustomIniFile*>(new TMemIniFile(name))}) {
        EXPECT_EQ(ini->ReadSections(), (std::vector<std::string>{"S", "T"}));
        EXPECT_EQ(ini->ReadSection("S"), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(ini->ReadString("T", "D", ""), "4");
        delete ini;
    }
    TIniFile(name).WriteString("T", "E", "5");
    // The first line ends in a bare CR, so the write also turns the CR LF after B=2 and the LF
    // after C=3 into CR.
    EXPECT_EQ(FileBytes(name), "[S]\rA=1\rB=2\rC=3\r[T]\rD=4\rE=5\r");
}

TEST(IniFile, BadWritesThrowAndLeaveTheFileAlone)
{
    ScratchFolder folder;
    const std::string name = folder.Write("a.ini", "[S]\nK=1\n");
    TIniFile ini(name);
    // These names would not read back as written: a key with an equals sign would split early, [T]
    // would become a header, and S] would close its header too soon.
    EXPECT_THROW(ini.WriteString("S", "a=b", "1"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", "[T]", "1"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", "", "1"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S]", "K", "1"), EIniFileError);
    // The division gives infinity, which the number reader would not take back.
    EXPECT_THROW(ini.WriteFloat("S", "K", 1.0 / 0.0), EIniFileError);
    // Not UTF-8: the file would then read as Windows-1252 and every other non-ASCII value would change.
    EXPECT_THROW(ini.WriteString("S", "K\xE9", "1"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S\xE9", "K", "1"), EIniFileError);
    EXPECT_EQ(FileBytes(folder / "a.ini"), "[S]\nK=1\n");

    // A write may create the file, as for new.ini above, but not the folder it belongs in. The
    // second path goes through a regular file, where nothing can be created.
    TIniFile inMissingFolder(folder / "missing/a.ini");
    TIniFile belowAFile(folder / "a.ini/b.ini");
    EXPECT_THROW(inMissingFolder.WriteString("S", "K", "1"), EIniFileError);
    EXPECT_THROW(belowAFile.WriteString("S", "K", "1"), EIniFileError);
    inMissingFolder.EraseSection("S"); // nothing to change, so nothing to fail
}

// Held in memory, reads see the changes at once and the file gets them only at UpdateFile, all together.
TEST(IniFile, HeldInMemoryTheFileChangesOnlyAtUpdateFile)
{
    ScratchFolder folder;
    const std::string name = folder.Write("a.ini", "[S]\nK=1\n");
    {
        TIniFile ini(name);
        ini.HoldInMemory();
        ini.WriteString("S", "K", "2");
        ini.WriteInteger("T", "L", 3);
        EXPECT_EQ(ini.ReadString("S", "K", ""), "2");
        EXPECT_EQ(FileBytes(name), "[S]\nK=1\n");
        ini.UpdateFile();
        EXPECT_EQ(FileBytes(name), "[S]\nK=2\n\n[T]\nL=3\n");
        ini.WriteString("S", "K", "4"); // key by key again
        EXPECT_EQ(FileBytes(name), "[S]\nK=4\n\n[T]\nL=3\n");
        // Held again, the erasure stays in memory, and the object's end drops it: the destructor
        // does not write.
        ini.HoldInMemory();
        ini.EraseSection("T");
    } // never written
    EXPECT_EQ(FileBytes(name), "[S]\nK=4\n\n[T]\nL=3\n");

    // A folder in the file's place cannot be read. Reads then give their defaults, but a write
    // throws at once, even in memory, and does not wait for UpdateFile.
    TIniFile unreadable(folder.MakeDir("folder.ini"));
    unreadable.HoldInMemory();
    EXPECT_EQ(unreadable.ReadString("S", "K", "default"), "default");
    EXPECT_THROW(unreadable.WriteString("S", "K", "1"), EIniFileError);
}

TEST(IniFile, ReplacingKeepsModeAndLinksAndLeavesNoTemporaryFile)
{
    ScratchFolder folder;
    // A file replaced by a new one gets the new one's mode, so 0640 survives only if the write
    // carries it over.
    const std::string target = folder.Write("target.ini", "[S]\nK=1\n");
    ::chmod(target.c_str(), 0640);
    folder.Link(target, "link.ini");
    TIniFile(folder / "link.ini").WriteString("S", "K", "2");

    struct stat info;
    // lstat looks at the link itself, while stat below follows it to the target.
    ASSERT_EQ(::lstat((folder / "link.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask leaves out the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FileBytes(folder / "target.ini"), "[S]\nK=2\n");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++entries;
    }
    // The target and the link; a temporary file left behind would be a third.
    EXPECT_EQ(entries, 2u);
}

// A writer that keeps rewriting a file is watched by a reader: every look at the file must find it
// complete, old or new, never cut short.
TEST(IniFile, ReadersNeverSeeAHalfWrittenFile)
{
    ScratchFolder folder;
    const std::string name = folder / "busy.ini";
    // The lines add up to about 95 KB. Last stands at the very end and is always 0 or 1, one
    // character, so a complete file ends in that line and has the same size at every look.
    std::string text = "[S]\n";
    for (int i = 0; i < 2000; ++i) {
        text += "Key" + std::to_string(i) + "=some value to make the file long enough\n";
    }
    text += "Last=0\n";
    folder.Write("busy.ini", text);

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child never leaves this block: it writes until it is killed, by the guard below or by
    // the kernel when the parent dies.
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        TIniFile ini(name);
        for (int i = 1;; ++i) {
            ini.WriteInteger("S", "Last", i % 2);
        }
    }
    // A failed ASSERT returns from the test at once, so the writer is stopped by a destructor and
    // cannot be left running.
    struct TWriterGuard
    {
        pid_t Pid;
        void Stop()
        {
            // Stop runs twice, once by hand and once in the destructor. The check matters, since
            // kill with a pid of -1 would signal every process the user may signal.
            if (Pid > 0) {
                ::kill(Pid, SIGKILL);
                ::waitpid(Pid, nullptr, 0);
                Pid = -1;
            }
        }
        ~TWriterGuard() { Stop(); }
    } writerGuard{writer};
    for (int look = 0; look < 300; ++look) {
        const std::string seen = FileBytes(folder / "busy.ini");
        ASSERT_TRUE(seen.ends_with("Last=0\n") || seen.ends_with("Last=1\n")) << "look " << look;
        // Catches a file with a piece missing in the middle, which the check of its end would let
        // pass.
        ASSERT_EQ(seen.size(), text.size());
    }
    writerGuard.Stop(); // dies in the middle of whatever write it was doing
    const std::string afterDeath = FileBytes(folder / "busy.ini");
    EXPECT_TRUE(afterDeath.ends_with("Last=0\n") || afterDeath.ends_with("Last=1\n"));
}

TEST(MemIniFile, DetectsTheEncoding)
{
    const std::string expected = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC"; // é € 🎬
    // The UTF-16 texts hold nul bytes, so their length is given: 2 bytes of mark, 12 for the six
    // characters up to the equals sign, 2 each for é, € and the line end, and 4 for the last
    // character, a surrogate pair, make 24.
    struct
    {
        const char* Name;
        std::string Bytes;
    } const files[] = {
        {"UTF-8", "[S]\nK=" + expected + "\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[S]\r\nK=" + expected + "\r\n"},
        {"UTF-16 LE", std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0\xAC\x20\x3C\xD8\xAC\xDF\n\0", 24)},
        {"UTF-16 BE", std::string("\xFE\xFF\0[\0S\0]\0\n\0K\0=\0\xE9\x20\xAC\xD8\x3C\xDF\xAC\0\n", 24)},
    };
    ScratchFolder folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        EXPECT_EQ(TMemIniFile(folder.Write("a.ini", file.Bytes)).ReadString("s", "k", ""), expected);
    }
}

TEST(MemIniFile, FallsBackToWindows1252WhenNotUtf8)
{
    ScratchFolder folder;
    // In UTF-8 the byte E9 opens a sequence of three, but a blank follows, so the file cannot be
    // UTF-8. As Windows-1252, E9 is é and 80 is €.
    const std::string name = folder.Write("a.ini", "[S]\nName=Caf\xE9 \x80\nOther=x\n");
    EXPECT_EQ(TMemIniFile(name).ReadString("S", "Name", ""), "Caf\xC3\xA9 \xE2\x82\xAC");

    // A profile write turns such a file into UTF-8 without losing its other text.
    TIniFile(name).WriteString("S", "Other", "y");
    EXPECT_EQ(FileBytes(folder / "a.ini"), "[S]\nName=Caf\xC3\xA9 \xE2\x82\xAC\nOther=y\n");
}

} // namespace
