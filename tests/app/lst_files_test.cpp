// File list files: lines, encodings, names resolved beside the list, written so that no name is lost.

#include "app/model/lst_files.h"
#include "platform/system/file_io.h"
#include "support/text_file_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives a test a fresh folder under the system's temporary one and removes it with its contents
// afterwards, so that fixed names such as "list.lst" in two tests do not meet. SetUp fills in
// folder, and Path builds full names from it.
class LstFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes its own letters over the six X in place, so it is given the string's
        // writable buffer; folder takes the path once the call has succeeded.
        std::string pattern = (fs::temp_directory_path() / "qm_lst_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const std::string& name) const { return (fs::path(folder) / name).string(); }
    std::string folder;
};

TEST_F(LstFiles, LinesAndLineEnds)
{
    // The lines end in CRLF, in CR and in LF CR, which must not bring an empty name between
    // two.avi and three.mp4. "/d./" is a folder whose name ends in a dot and stays, while the
    // "/./" before five.ts is folded away; the blank at that line's end belongs to the name.
    const std::vector<std::string> names =
        LstFileNames("/a/one.mkv\r\n/b/two.avi\n\r/c/three.mp4\r/d./four.ts\r\n/e/./five.ts \r\n", "/x");
    EXPECT_EQ(names, (std::vector<std::string>{"/a/one.mkv", "/b/two.avi", "/c/three.mp4", "/d./four.ts",
                                               "/e/five.ts "}));
}

TEST_F(LstFiles, RelativeLinesNameFilesBesideTheList)
{
    ReplaceFileContents(Path("list.lst"), "clip.mkv\r\nsub/other.mkv\r\n../up.mkv\r\n");
    const std::string savedFolder = fs::current_path().string();
    // From "/" a line resolved against the working folder would come out as "/clip.mkv", so only
    // the list's own folder gives the expected names. The working folder belongs to the whole
    // process and is put back before the comparison.
    fs::current_path("/");
    const std::vector<std::string> names = ReadLstContents(Path("list.lst")).Names;
    fs::current_path(savedFolder);
    // The "../" is resolved too: up.mkv lands in the parent of folder, with no ".." left in the
    // name.
    EXPECT_EQ(names, (std::vector<std::string>{Path("clip.mkv"), Path("sub/other.mkv"),
                                               (fs::path(folder).parent_path() / "up.mkv").string()}));
}

TEST_F(LstFiles, ByteOrderMarksDecideTheEncoding)
{
    // The note is not a Windows-1252 character and takes three bytes in UTF-8, so a wrongly chosen
    // encoding would show in the name.
    const std::string text = "/m\xC3\xBCsic/\xE2\x99\xAA & b.mkv\r\n";
    for (TTextEncoding encoding : {TTextEncoding::UTF8, TTextEncoding::Unicode,
                                   TTextEncoding::BigEndianUnicode, TTextEncoding::Default}) {
        ReplaceFileContents(Path("enc.lst"), EncodeTextFile(text, encoding));
        EXPECT_EQ(ReadLstContents(Path("enc.lst")).Names,
                  std::vector<std::string>{"/m\xC3\xBCsic/\xE2\x99\xAA & b.mkv"})
            << static_cast<int>(encoding);
    }
}

// A line that is not valid UTF-8 is looked at on its own: counted when its bytes name a file, read as
// Windows-1252 (an older program's list) when they do not; the other lines keep their UTF-8 names.
TEST_F(LstFiles, LinesThatAreNotUtf8)
{
    // 0xE9 followed by a dot is not valid UTF-8. The file is created under exactly these bytes, so
    // this line names something on the disk, unlike the second line of body.
    const std::string existing = Path("caf\xE9.mkv");
    ReplaceFileContents(existing, "");
    const std::string body =
        existing + "\r\n" + Path("\xE9t\xE9.mkv") + "\r\n" + Path("m\xC3\xBCsic.mkv") + "\r\n";
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark ? "after the UTF-8 mark" : "without a mark");
        ReplaceFileContents(Path("mixed.lst"), (mark ? "\xEF\xBB\xBF" : "") + body);
        const TLstContents contents = ReadLstContents(Path("mixed.lst"));
        // Only the existing file's line is counted, and it is missing from Names; the line that
        // could be converted is not part of the count.
        EXPECT_EQ(contents.NotUtf8Names, 1);
        // Without a mark the byte E9 is read as Windows-1252 and becomes C3 A9. After the mark the
        // file has declared itself UTF-8, so the same byte becomes the replacement character, EF
        // BF BD.
        const std::string oldName =
            mark ? Path("\xEF\xBF\xBDt\xEF\xBF\xBD.mkv") : Path("\xC3\xA9t\xC3\xA9.mkv");
        EXPECT_EQ(contents.Names, (std::vector<std::string>{oldName, Path("m\xC3\xBCsic.mkv")}));
        EXPECT_NE(LstLinesNotAddedText(Path("mixed.lst"), contents).find("1 line of the file list"),
                  std::string::npos);
    }
    EXPECT_EQ(LstLinesNotAddedText(Path("mixed.lst"), {}), "");
}

TEST_F(LstFiles, RoundTripKeepsEveryName)
{
    // An ampersand, a literal "&amp;", a leading dash and Japanese letters: the names must come
    // through without being escaped or unescaped on the way.
    const std::vector<std::string> names = {Path("Caf\xC3\xA9 & co.mkv"),
                                            Path("\xE6\x97\xA5\xE6\x9C\xAC.avi"), Path("-dash &amp; x.mp4")};
    WriteLstFile(Path("round.lst"), names);
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(Path("round.lst"), bytes), 0);
    // The list is plain UTF-8 without a byte order mark, and the last name is ended by CRLF like
    // the others.
    EXPECT_EQ(bytes, names[0] + "\r\n" + names[1] + "\r\n" + names[2] + "\r\n");
    EXPECT_EQ(ReadLstContents(Path("round.lst")).Names, names);
}

// A name holding a line break would come back as two lines: it is left out, and counted.
TEST_F(LstFiles, NamesWithLineBreaksAreLeftOut)
{
    // LF and CR are tried separately, since the reader takes either one as the end of a line. The
    // result of WriteLstFile is the number left out, here two of three.
    const std::vector<std::string> names = {Path("two\nlines.mkv"), Path("kept.mkv"), Path("cr\r.mkv")};
    EXPECT_EQ(WriteLstFile(Path("breaks.lst"), names), 2);
    EXPECT_EQ(ReadLstContents(Path("breaks.lst")).Names, std::vector<std::string>{Path("kept.mkv")});
    EXPECT_EQ(LstNamesLeftOutText("x.lst", 2),
              "2 files were left out of the file list \"x.lst\": their names "
              "hold a line break, which a line of the file list cannot hold.");
    EXPECT_EQ(LstNamesLeftOutText("x.lst", 0), "");
}

TEST_F(LstFiles, FailuresNameTheFile)
{
    // EXPECT_THROW looks only at the type, so the inner handler checks the message and throws the
    // same exception on.
    EXPECT_THROW(
        {
            try {
                ReadLstContents(Path("missing.lst"));
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("missing.lst"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    // Writing does not create missing folders; it throws.
    EXPECT_THROW(WriteLstFile(Path("no/such/folder/x.lst"), {"/a.mkv"}), std::runtime_error);
}

} // namespace
