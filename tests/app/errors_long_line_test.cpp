#include "errors_window_fixture.h"

#include "controls/memo/ready/vez_memo.h"
#include "controls/memo/text/word_wrap.h"

namespace {

constexpr size_t MB = 1024 * 1024;

// A line of encoder options of the given size, without a line break.
std::string OptionsLine(size_t size)
{
    std::string line;
    while (line.size() < size)
        line += "-c:v libxvid -b:v 1500k -vf scale=1280:720,setsar=1 -ar 44100 \"out.avi\" ";
    line.resize(size);
    return line;
}

// Appends the line to the shown log, paints it and goes to its end as the user would; answers the
// characters the wrap read meanwhile and checks the wrap: rows no wider than the log that give the line back.
uint64_t AppendAndWrap(TFormErrors& form, const std::string& line)
{
    form.ErrorLog().Clear();
    Pump();
    TWrapWorkCounter work;
    form.ErrorLog().Add("Error # 1");
    form.ErrorLog().Add(line);
    Pump();
    Press(form.Memo(), "C-End");
    Pump();

    const TVezMemo& memo = *form.Memo();
    const int width = memo.WrapWidth();
    EXPECT_GT(width, 40);
    std::string joined;
    int widest = 0;
    for (int row = 1; row < memo.Lines()->Count(); ++row) {
        const std::string text = memo.Lines()->Get(row);
        widest = std::max(widest, static_cast<int>(text.size()));
        joined += text;
    }
    EXPECT_LE(widest, width);
    EXPECT_TRUE(joined == line) << "the rows do not give the line back";
    EXPECT_EQ(memo.CurY(), memo.Lines()->Count() - 1) << "the caret went to the end";
    return work.Characters();
}

} // namespace

// A line of a megabyte (encoder output without a line end) is appended and wrapped in work proportional to
// its length, so the log stays responsive: the wrap reads about twice the characters for two megabytes as
// for one, where a wrap that reads the rest of the line for each row would read four times as many. (The
// time it takes is measured by the memo's wrap benchmark.)
TEST(ErrorsLongLine, WrapWorkGrowsInProportionToTheLine)
{
    TTemplateLooks templates;
    auto* form = new TFormErrors(templates.Owner, templates.Looks);
    form->ShowErrorWindow();
    Pump();
    const uint64_t oneMB = AppendAndWrap(*form, OptionsLine(MB));
    // Bounded here, so that a wrap whose work grows faster fails before it goes on to the larger line.
    ASSERT_LT(oneMB, 8 * MB) << "the wrap read " << oneMB << " characters for 1 MB";
    const uint64_t twoMB = AppendAndWrap(*form, OptionsLine(2 * MB));
    EXPECT_LT(twoMB, oneMB * 21 / 10) << oneMB << " characters read for 1 MB, " << twoMB << " for 2 MB";
    form->Free();
}
