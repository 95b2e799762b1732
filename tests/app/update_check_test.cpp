/*
 * Checks the update check from bare text up to the window. First come plain functions that compare
 * version strings and judge a server's reply, then a window that fetches that reply from a test
 * server in this process and shows the verdict. The window tests share a fixture that points the
 * source at the server; the source must be complete before the window is built from it. Two kinds
 * of time run side by side: network waits pump the message loop against the real clock, while the
 * window's timers move when a test advances the manual clock.
 */
#include "errors_window_fixture.h"

#include "app/check_update/form_check_update.h"
#include "app/model/update_check.h"
#include "https_test_server.h"
#include "manual_clock.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/timers.h"
#include "recording_shell.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The parts are compared as numbers, not as text: 1.9 is below 1.10 because 9 < 10, though the
// text "1.9" sorts after "1.10".
TEST(VersionComparison, ComparesNumberByNumber)
{
    using std::strong_ordering;
    struct Case
    {
        const char* a;
        const char* b;
        strong_ordering expected;
    };
    // The edge rows: a missing part counts as zero (1.10.0 equals 1.10), leading zeros and outer
    // blanks don't matter, and a part of twenty nines, too large for a 64-bit integer, still
    // compares as greater instead of wrapping round.
    const Case cases[] = {
        {"1.10", "1.10", strong_ordering::equal},
        {"1.11", "1.10", strong_ordering::greater},
        {"2.0", "1.10", strong_ordering::greater},
        {"10.0", "1.10", strong_ordering::greater},
        {"1.9", "1.10", strong_ordering::less},
        {"1.10.0", "1.10", strong_ordering::equal},
        {"1.10.1", "1.10", strong_ordering::greater},
        {"01.010", "1.10", strong_ordering::equal},
        {" 1.10 ", "1.10", strong_ordering::equal},
        {"99999999999999999999.1", "1.10", strong_ordering::greater},
        {"0.99", "1", strong_ordering::less},
    };
    for (const Case& c : cases) {
        const auto order = CompareVersions(c.a, c.b);
        ASSERT_TRUE(order.has_value()) << c.a;
        EXPECT_TRUE(*order == c.expected) << c.a << " against " << c.b;
    }
    // Text that is not wholly numbers joined by single dots has no order at all. The empty result
    // keeps "cannot tell" apart from "equal", so a malformed reply can't pass for an up-to-date
    // one.
    for (const char* notVersion : {"", "latest", "1..2", "1.", ".1", "v1.2", "1.2a", "1,10", "1 .2", "-1.0"})
        EXPECT_FALSE(CompareVersions(notVersion, "1.10").has_value()) << '"' << notVersion << '"';
}

TEST(VersionReply, IsJudgedAgainstTheProgramsVersion)
{
    struct Case
    {
        const char* reply;
        TUpdateVerdict verdict;
        const char* lastVersion;
    };
    // Section and key names match in any letter case, and lines may end in CRLF or LF. A key
    // outside its section doesn't count, and a value that is no version leaves LastVersion empty,
    // so the bad text goes no further.
    const Case cases[] = {
        {"[VersionInfo]\r\nLastVersion=1.11\r\nReleaseDate=2026-05-01", TUpdateVerdict::UpdateAvailable,
         "1.11"},
        {"[versioninfo]\nlastversion=10.0", TUpdateVerdict::UpdateAvailable, "10.0"},
        {"[VersionInfo]\nLastVersion=1.10", TUpdateVerdict::NoUpdates, "1.10"},
        {"[VersionInfo]\nLastVersion=1.9", TUpdateVerdict::NoUpdates, "1.9"},
        {"[VersionInfo]\nLastVersion=soon", TUpdateVerdict::CannotCheck, ""},
        {"[VersionInfo]\nLastVersion=", TUpdateVerdict::CannotCheck, ""},
        {"LastVersion=2.0", TUpdateVerdict::CannotCheck, ""},
        {"<html><body>Moved</body></html>", TUpdateVerdict::CannotCheck, ""},
    };
    for (const Case& c : cases) {
        const TUpdateJudgement judgement = JudgeVersionReply(c.reply, "1.10");
        EXPECT_EQ(judgement.Verdict, c.verdict) << c.reply;
        EXPECT_EQ(judgement.File.LastVersion, c.lastVersion) << c.reply;
    }
    EXPECT_EQ(
        JudgeVersionReply("[VersionInfo]\nLastVersion=2.0\nReleaseDate= May 2026 ", "1.10").File.ReleaseDate,
        "May 2026");
    // The length is given because a plain literal would end at the NUL. The 37 bytes are 31 of
    // wanted text with its leading line break, the NUL and "garba"; the leading break and
    // everything from the NUL on must go.
    EXPECT_EQ(VersionReplyText(std::string("\r\n[VersionInfo]\nLastVersion=2.0\0garbage", 37)),
              "[VersionInfo]\nLastVersion=2.0");
    // 0xFF can't occur in UTF-8, so it becomes the replacement character U+FFFD, whose bytes are
    // EF BF BD.
    EXPECT_EQ(VersionReplyText("a\xff"), "a\xef\xbf\xbd");
}

// Runs the message loop until the condition holds; a test that waits longer than the deadline fails
// instead of hanging.
bool PumpUntil(const std::function<bool()>& condition)
{
    // Real time, not the fixture's manual clock: the network works in real time, and a manual
    // clock that nobody advances would never reach a deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Pump();
        // The short sleep leaves the processor to the server and the background check instead of
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Sends a plain GET of the "http://127.0.0.1:<port>/<path>" address over a socket of its own and answers the
// socket (to be closed by the caller), or -1 when it could not be sent.
int SendRequest(const std::string& url)
{
    const size_t colon = url.find(':', url.find("//"));
    const size_t slash = url.find('/', colon);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(url.substr(colon + 1, slash - colon - 1))));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const std::string request = "GET " + url.substr(slash) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The order matters: connect is tried only with a valid socket, and write only once connected.
    // A partly written request counts as not sent.
    if (socket < 0 || connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        write(socket, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        if (socket >= 0)
            close(socket);
        return -1;
    }
    return socket;
}

const std::string DownloadPage = "https://example.org/download";

// Holds the window with what it is built from. A test adjusts Source and the server's routes,
// calls Make, then runs checks; a later change of Source calls for a new window.
class UpdateCheckWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip leaves out the test body but TearDown still runs, with Form null, hence the check
        // there.
        if (!Server.Ready())
            GTEST_SKIP() << "no openssl program to make the server's certificate";
        Source.VersionFileUrl = Server.Url("/ver.ini");
        Source.DownloadPageUrl = DownloadPage;
        // Makes the server's own certificate acceptable to the check; without it the connection is
        // refused, as a later test shows.
        Source.Options.ExtraCaCertificatesPem = Server.CaCertificatePem();
    }
    void TearDown() override
    {
        // Freed here, while the templates, the server and the clock still exist; they are
        // destroyed after TearDown.
        if (Form)
            Form->Free();
    }
    // Overwrites Form without freeing it, so a test that makes a second window must free the
    // first.
    TFormCheckUpdate& Make()
    {
        Form = new TFormCheckUpdate(Templates.Owner, Templates.Looks, Source);
        Form->Show();
        Pump();
        return *Form;
    }
    // Check now, and the message loop run until the verdict is in.
    void CheckNow()
    {
        Form->CheckNowAction()->Execute();
        ASSERT_TRUE(PumpUntil([this] { return !Form->Checking(); })) << "no verdict in time";
    }
    // The box's lines, each ended by LF.
    std::string Status() const
    {
        std::string text;
        for (int i = 0; i < Form->StatusBox()->Lines()->Count(); ++i)
            text += Form->StatusBox()->Lines()->Strings(i) + "\n";
        return text;
    }
    // The first line of the box.
    std::string Message() const { return Form->StatusBox()->Lines()->Strings(0); }

    TManualClock Clock;
    TTemplateLooks Templates;
    THttpsTestServer Server;
    TUpdateCheckSource Source = ProgramUpdateCheckSource();
    TFormCheckUpdate* Form = nullptr;
};

TEST_F(UpdateCheckWindow, ShowsTheVerdictOnTheServersReply)
{
    struct Case
    {
        const char* name;
        THttpsTestServer::Route route;
        std::string status; // the box's text, lines joined by LF
        // A pointer to member, because the table is built before the window: the row names the
        // colour set, and its value is read from the window later.
        TStatusColors TFormCheckUpdate::*colors;
        const char* latest;
        bool download;
    };
    const std::string failed = "Cannot connect to the server.\nPlease try again in a few minutes.\n";
    const std::string cannot =
        "Unable to retrieve version information.\nPlease try again in a few minutes.\n";
    const std::string none = "No updates available.\nYou have the latest version.\n";
    // Comment lines past the size limit: the keys behind them are never read.
    const std::string padding(20000, ';');
    // A reply that is refused or empty gives the connection message, even when a 404 carries a
    // newer version in its body. A reply that arrives but yields no usable version gives the other
    // message.
    const Case cases[] = {
        {"newer",
         {200, "[VersionInfo]\r\nLastVersion=2.0\r\nReleaseDate=2026-05-01\r\n"},
         "A new version is available.\n\nLatest version: 2.0\nRelease date: 2026-05-01\n",
         &TFormCheckUpdate::StatusUpdateAvailable,
         "2.0",
         true},
        {"equal",
         {200, "[VersionInfo]\r\nLastVersion=1.10\r\n"},
         none,
         &TFormCheckUpdate::StatusNoUpdates,
         "1.10",
         false},
        {"older",
         {200, "[VersionInfo]\nLastVersion=1.9\n"},
         none,
         &TFormCheckUpdate::StatusNoUpdates,
         "1.9",
         false},
        {"not a version",
         {200, "[VersionInfo]\nLastVersion=<b>soon</b>\n"},
         cannot,
         &TFormCheckUpdate::StatusFailed,
         "",
         false},
        {"error page",
         {404, "[VersionInfo]\nLastVersion=9.0\n"},
         failed,
         &TFormCheckUpdate::StatusFailed,
         "",
         false},
        {"empty", {200, ""}, failed, &TFormCheckUpdate::StatusFailed, "", false},
        {"oversize",
         {200, padding + "\n[VersionInfo]\nLastVersion=9.0\n"},
         cannot,
         &TFormCheckUpdate::StatusFailed,
         "",
         false},
    };
    // One window goes through all rows, so each verdict must also clear the last: after "newer",
    // the row "equal" has to hide the download command again.
    TFormCheckUpdate& form = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server.Routes["/ver.ini"] = c.route;
        CheckNow();
        EXPECT_EQ(Status(), c.status);
        const TStatusColors expected = form.*c.colors;
        EXPECT_EQ(form.StatusBox()->Color(), expected.Background);
        EXPECT_EQ(form.StatusBox()->Font()->Color(), expected.Font);
        EXPECT_EQ(form.LatestVersionLabel()->Caption(), c.latest);
        EXPECT_EQ(form.DownloadAction()->Visible(), c.download);
        EXPECT_TRUE(form.CheckNowAction()->Enabled());
        if (std::string(c.name) == "newer") {
            const std::unique_ptr<TBitmap> picture = Render(&form);
            SaveScreenshot(*picture, "check_update_window");
            EXPECT_GT(CountPixels(*picture, {0, 0, picture->Width(), picture->Height()},
                                  ColorToRGB(expected.Background)),
                      500)
                << "the status box shows its colour";
            TRecordingShell shell;
            form.DownloadAction()->Execute();
            EXPECT_EQ(shell.Calls, std::vector<std::string>{"open " + DownloadPage});
        }
    }
}

TEST_F(UpdateCheckWindow, AsksNoServerWithoutASecureAddress)
{
    // Offers a newer version over plain HTTP, so a check that did ask it would show an update
    // instead of the failure.
    THttpsTestServer plain(THttpsTestServer::Scheme::Http);
    plain.Routes["/ver.ini"] = {200, "[VersionInfo]\nLastVersion=2.0\n"};
    for (const std::string& address : {std::string(), plain.Url("/ver.ini")}) {
        SCOPED_TRACE(address);
        Source.VersionFileUrl = address;
        if (Form)
            Form->Free();
        TFormCheckUpdate& form = Make();
        form.CheckNowAction()->Execute();
        // No message loop runs in between: an unsuitable address is turned down within the command
        // itself.
        EXPECT_FALSE(form.Checking());
        EXPECT_EQ(Message(), "Cannot connect to the server.");
        EXPECT_EQ(form.StatusBox()->Color(), form.StatusFailed.Background);
    }
    // A request of the test's own, sent after the checks: once the server has it, one the checks had sent
    // before would be there too.
    const int marker = SendRequest(plain.Url("/marker"));
    ASSERT_GE(marker, 0);
    ASSERT_TRUE(PumpUntil([&] { return plain.LastRequest().find("/marker") != std::string::npos; }));
    EXPECT_EQ(plain.RequestsSeen(), 1) << "only the test's own request came in";
    close(marker);
}

TEST_F(UpdateCheckWindow, RefusesAServerItCannotTrust)
{
    // The server would report a newer version, but its certificate now has no known issuer, so the
    // reply must not be used.
    Source.Options.ExtraCaCertificatesPem.clear();
    Server.Routes["/ver.ini"] = {200, "[VersionInfo]\nLastVersion=2.0\n"};
    Make();
    CheckNow();
    EXPECT_EQ(Message(), "Cannot connect to the server.");
    EXPECT_FALSE(Form->DownloadAction()->Visible());
}

TEST_F(UpdateCheckWindow, StaysResponsiveWhileTheServerIsSilentAndGivesUpInTime)
{
    // The third value makes the server silent: it takes the request and never answers.
    Server.Routes["/ver.ini"] = {200, "", true};
    TFormCheckUpdate& form = Make();
    int ticks = 0;
    TTimer ticker(nullptr);
    ticker.SetInterval(100);
    ticker.OnTimer = [&](TObject*) { ++ticks; };
    ticker.UpdateTimer();

    form.CheckNowAction()->Execute();
    // The command returned at once: the check waits in the background.
    EXPECT_TRUE(form.Checking());
    EXPECT_FALSE(form.CheckNowAction()->Enabled());
    EXPECT_EQ(Message(), "Checking for updates.");
    // The request must have arrived before the clock moves, so that the wait being measured is one
    // for a reply.
    ASSERT_TRUE(PumpUntil([&] { return Server.RequestsSeen() == 1; }));
    Clock.Advance(14000);
    // 14000 ms at one tick per 100 ms gives 140. The count is exact because pumping does not move
    // the manual clock.
    EXPECT_EQ(ticks, 140);
    Press(&form, "Esc");
    Pump();
    EXPECT_FALSE(form.Visible()) << "the window takes keys while it waits";
    EXPECT_TRUE(form.Checking());

    // Brings the wait to 15000 ms, where the check gives up. Hiding the window did not end it.
    Clock.Advance(1000);
    EXPECT_FALSE(form.Checking());
    EXPECT_EQ(Message(), "Cannot connect to the server.");
    EXPECT_TRUE(form.CheckNowAction()->Enabled());
}

TEST_F(UpdateCheckWindow, TheTimerStartsTheCheckOnce)
{
    Server.Routes["/ver.ini"] = {200, "[VersionInfo]\nLastVersion=1.10\n"};
    TFormCheckUpdate& form = Make();
    // The timer fires at 1000 ms, not at 999, and switches itself off as it starts the check, so
    // it doesn't repeat.
    form.tmCheckUpdate->SetEnabled(true);
    Clock.Advance(999);
    EXPECT_FALSE(form.Checking());
    Clock.Advance(1);
    EXPECT_TRUE(form.Checking());
    EXPECT_FALSE(form.tmCheckUpdate->Enabled());
    ASSERT_TRUE(PumpUntil([&] { return !form.Checking(); }));
    EXPECT_EQ(Message(), "No updates available.");
    EXPECT_EQ(Server.RequestsSeen(), 1);

    // Clearing drops the status and a check under way.
    Server.Routes["/ver.ini"].Silent = true;
    // The server is silent now, so the check can't end by a reply; that Checking turns false at
    // once is the work of ClearStatus.
    form.CheckNowAction()->Execute();
    form.ClearStatus();
    EXPECT_FALSE(form.Checking());
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(form.CheckNowAction()->Enabled());
}

} // namespace
