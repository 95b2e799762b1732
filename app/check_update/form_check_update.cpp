/*
 * Runs one update check at a time and reports it in a read-only memo. A check begins in
 * actCheckNowExecute, called through its action by the button or the timer, passes through
 * FSource.Fetch to ReplyCame and ends in EndCheck, which drops the request, writes the message and
 * enables the command again. FRequest is the state they share: it is held while a reply is
 * awaited, and resetting it gives the check up. The constructor calls SetLang and ClearStatus
 * last, since both write to controls and actions made before.
 */
#include "app/check_update/form_check_update.h"

#include "app/kit/program_constants.h"
#include "app/kit/secondary_window_parts.h"
#include "app/model/update_check.h"
#include "controls/pack/panels/panel.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/services/link_opener.h"
#include "platform/gui/services/shell.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/timers.h"
#include "support/color_routines.h"

namespace {

constexpr int VersionFileLimitBytes = 16 * 1024;
constexpr int VersionFileTimeoutMs = 15000;
constexpr int VersionGap = 8; // between a version's description and the version

TLabel* AddVersionLabel(TForm& form, int left, int top, bool bold)
{
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetLeft(left);
    label->SetTop(top);
    // An "&" in a text is shown as it stands instead of underlining the letter after it.
    label->SetShowAccelChar(false);
    if (bold)
        label->Font()->SetStyle({fsBold});
    return label;
}

bool IsSuccessStatus(int status)
{
    // The 2xx range: 200 and 299 pass, 199, 304 and 404 do not.
    return status >= 200 && status < 300;
}

} // namespace

TUpdateCheckSource ProgramUpdateCheckSource()
{
    TUpdateCheckSource source;
    source.VersionFileUrl = std::string(WebAddresses().UpdateInfo);
    source.DownloadPageUrl = std::string(WebAddresses().HomePage);
    source.Options.MaxBodyBytes = VersionFileLimitBytes;
    source.Options.TimeoutMs = VersionFileTimeoutMs;
    source.Options.UserAgent = std::string(ProgramDisplayName) + "/" + std::string(ProgramVersion);
    return source;
}

TFormCheckUpdate::TFormCheckUpdate(TComponent* owner, const TWindowLooks& looks, TUpdateCheckSource source)
    : TForm(owner), FSource(std::move(source))
{
    SetUpSecondaryWindow(*this, 465, 213, 465, 213);
    SetBorderStyle(bsDialog);
    SetColor(RGBToColor(230, 230, 230));
    Actions = new TActionList(this);
    actEsc = AddWindowAction(
        *Actions, [this](TObject* s) { actEscExecute(s); }, ShortCut(VK_ESCAPE, {}));
    actClose = AddWindowAction(*Actions, [this](TObject* s) { actCloseExecute(s); });
    actCheckNow = AddWindowAction(*Actions, [this](TObject* s) { actCheckNowExecute(s); });
    actGoToDownloadPage = AddWindowAction(*Actions, [this](TObject* s) { actGoToDownloadPageExecute(s); });

    tmCheckUpdate = new TTimer(this);
    // Stopped until the owner enables it, so that making the window sends no request.
    tmCheckUpdate->SetEnabled(false);
    tmCheckUpdate->SetInterval(1000);
    tmCheckUpdate->OnTimer = [this](TObject* s) { tmCheckUpdateTimer(s); };

    pnBottom = AddBottomPanel(*this, looks);
    AddPanelButtons(
        *pnBottom,
        {{&btnGoToDownloadPage, actGoToDownloadPage}, {&btnCheckNow, actCheckNow}, {&btnClose, actClose}},
        looks);
    BuildLabels();
    BuildStatusBox(looks);
    // The panel is made before the memo, whose height is measured up to the panel's top. This puts
    // its buttons behind the memo in the tab order again.
    PutLastInTabOrder(*pnBottom);

    // No status and no updates share the plain look, so that only a failure (reddish) and a new
    // version (greenish) stand out.
    StatusNone = {clWhite, clWindowText};
    StatusFailed = {RGBToColor(250, 218, 218), RGBToColor(79, 11, 11)};
    StatusNoUpdates = {clWhite, clWindowText};
    StatusUpdateAvailable = {RGBToColor(230, 240, 227), RGBToColor(29, 47, 26)};
    SetLang();
    ClearStatus();
}

TFormCheckUpdate::~TFormCheckUpdate() = default;

void TFormCheckUpdate::BuildLabels()
{
    lblUserVersionDesc = AddVersionLabel(*this, 12, 14, false);
    lblUserVersion = AddVersionLabel(*this, 150, 14, true);
    lblUserVersion->SetCaption(std::string(ProgramVersion));
    lblLatestVersionDesc = AddVersionLabel(*this, 12, 36, false);
    lblLatestVersion = AddVersionLabel(*this, 150, 36, true);
}

void TFormCheckUpdate::BuildStatusBox(const TWindowLooks& looks)
{
    me = new TMemo(this);
    me->SetParent(this);
    // The window's one text, named by the window to a reader.
    me->SetAccessibleLabel(this);
    // Leaves 12 pixels at the left and right and 10 above the panel: a client width of 465 gives a
    // memo 441 wide.
    me->SetBounds(12, 62, ClientWidth() - 24, pnBottom->Top() - 62 - 10);
    me->SetAnchors({akLeft, akTop, akRight, akBottom});
    me->SetReadOnly(true);
    me->SetBorderStyle(bsNone);
    me->SetScrollBars(ssVertical);
    me->SetWordWrap(true);
    SetMonospaceFont(*me, looks.MonospaceFont);
}

void TFormCheckUpdate::ClearStatus()
{
    FRequest.reset();
    me->Lines()->Clear();
    SetStatusColors(StatusNone);
    actGoToDownloadPage->SetVisible(false);
    actCheckNow->SetEnabled(true);
}

void TFormCheckUpdate::SetStatusColors(const TStatusColors& colors)
{
    me->SetColor(colors.Background);
    me->Font()->SetColor(colors.Font);
}

void TFormCheckUpdate::SetLang()
{
    const TCheckUpdateModuleStrings& texts = AppStrings->CheckUpdate;
    SetCaption(texts.Caption);
    actClose->SetCaption(texts.actClose);
    actClose->SetHint(texts.actClose);
    lblUserVersionDesc->SetCaption(texts.lblUserVersion);
    lblLatestVersionDesc->SetCaption(texts.lblLatestVersion);
    actCheckNow->SetCaption(texts.CheckNow);
    actGoToDownloadPage->SetHint(texts.GoToDownloadPage);
    actGoToDownloadPage->SetCaption(texts.btnDownload);
    // Room made for the last language is given back first, so that it does not add up from one
    // change to the next. The captions have to be set by now, as the widening goes by their texts.
    FTextRoom.GiveBack();
    // As built, a description starts at 12 and its version at 150, so with the gap of 8 a text of
    // up to 130 pixels fits without widening.
    FTextRoom.WidenColumn({lblUserVersionDesc, lblLatestVersionDesc}, lblUserVersion->Left(), VersionGap);
    MakeRoomForButtons(*this, *pnBottom, FTextRoom);
}

void TFormCheckUpdate::tmCheckUpdateTimer(TObject*)
{
    // A timer goes on firing until it is stopped; without this line a new check would start every
    // second.
    tmCheckUpdate->SetEnabled(false);
    actCheckNow->Execute();
}

void TFormCheckUpdate::actCheckNowExecute(TObject*)
{
    ClearStatus();
    // Must follow ClearStatus, which enables the command. EndCheck enables it again on every way
    // out.
    actCheckNow->SetEnabled(false);
    // ClearStatus leaves this label alone, so the version found by an earlier check is wiped here.
    // It stays blank if this check fails.
    lblLatestVersion->SetCaption("");
    me->Lines()->SetText(PrepareLangStr(AppStrings->CheckUpdate.CheckingUpdates));
    // Without an address there is no server to ask; plain HTTP is never used.
    if (!IsSecureWebAddress(FSource.VersionFileUrl)) {
        EndCheck(AppStrings->CheckUpdate.ConnectionFailed, StatusFailed);
        return;
    }
    // The window owns the returned request, and Checking() is true for as long as it is held.
    FRequest = FSource.Fetch(FSource.VersionFileUrl, FSource.Options,
                             [this](const THttpResponse& response) { ReplyCame(response); });
}

void TFormCheckUpdate::ReplyCame(const THttpResponse& response)
{
    const std::string text = VersionReplyText(response.Body);
    // A failed transfer, a status outside 2xx and a reply without usable text are all told to the
    // user as a failed connection.
    if (!response.Ok || !IsSuccessStatus(response.Status) || text.empty()) {
        EndCheck(AppStrings->CheckUpdate.ConnectionFailed, StatusFailed);
        return;
    }
    me->Lines()->Add(text);
    const TUpdateJudgement judgement = JudgeVersionReply(text, ProgramVersion);
    switch (judgement.Verdict) {
    case TUpdateVerdict::CannotCheck:
        EndCheck(AppStrings->CheckUpdate.CannotCheck, StatusFailed);
        break;
    case TUpdateVerdict::NoUpdates:
        lblLatestVersion->SetCaption(judgement.File.LastVersion);
        EndCheck(AppStrings->CheckUpdate.NoUpdates, StatusNoUpdates);
        break;
    case TUpdateVerdict::UpdateAvailable:
        ShowNewVersion(judgement.File.LastVersion, judgement.File.ReleaseDate);
        break;
    }
}

// Both strings are read after EndCheck has dropped the request. They belong to ReplyCame's local
// judgement, not to the response, and so are still there.
void TFormCheckUpdate::ShowNewVersion(const std::string& version, const std::string& releaseDate)
{
    lblLatestVersion->SetCaption(version);
    EndCheck(AppStrings->CheckUpdate.UpdatesAvailable, StatusUpdateAvailable);
    // EndCheck replaces the memo's whole text, so these two lines can only be added after it.
    me->Lines()->SetText(me->Lines()->Text() + "\r\nLatest version: " + version +
                         "\r\nRelease date: " + releaseDate);
    // ClearStatus hid the command. It comes back only for an address that the command itself will
    // agree to open.
    actGoToDownloadPage->SetVisible(IsWebOrMailAddress(FSource.DownloadPageUrl));
}

void TFormCheckUpdate::EndCheck(const std::string& message, const TStatusColors& colors)
{
    // The request may be the caller: a web request touches nothing of itself once it has reported.
    FRequest.reset();
    // The message is read after the request is gone, so a caller must not pass text that the
    // request owns.
    me->Lines()->SetText(PrepareLangStr(message));
    SetStatusColors(colors);
    actCheckNow->SetEnabled(true);
}

void TFormCheckUpdate::actGoToDownloadPageExecute(TObject*)
{
    if (IsWebOrMailAddress(FSource.DownloadPageUrl))
        Shell().Open(FSource.DownloadPageUrl);
}

void TFormCheckUpdate::actCloseExecute(TObject*)
{
    Close();
}

void TFormCheckUpdate::actEscExecute(TObject*)
{
    Close();
}
