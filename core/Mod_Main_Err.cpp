// The error trap, the failure report and the failure log "Logfile.txt".
#include <exception>
#include <utility>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Wrd.h"
#include "core/Mod_Service.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/office/Excel.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Main {

namespace {

const std::wstring kLog_Nam = L"Logfile.txt";
const std::wstring kLog_Hdr = L"［プログラム障害情報］";
constexpr long kLog_Old_Max = 77;  // older reports kept beside the new one
const std::wstring kRule = vb::String(100, L'-');

std::wstring Bar_To_CrLf(std::wstring_view s) { return vb::Replace(s, L"|", vb::vbCrLf); }

// Right-aligned in `width` characters; a longer text is kept whole.
std::wstring RSet(std::wstring_view s, long width) {
    long pad = width - vb::Len(s);
    return pad > 0 ? vb::Space(pad) + std::wstring(s) : std::wstring(s);
}

std::wstring Lin_Sfx(long line) {
    if (line <= 0 || MMn_ErrInf.Number == vb::vbErrUserMessage) return {};
    return L" Line=(" + vb::Format(line, L"#####") + L")";
}

// The host application's Version and Build for the report; empty while no host is held.
void Get_Hst_Ver(std::wstring& version, std::wstring& build) {
    version = MMn_HstApp ? MMn_HstApp->Version() : std::wstring();
    build = MMn_HstApp ? vb::CStr(MMn_HstApp->Build()) : std::wstring();
}

// A prepared message (error 9999) ends the chain without a report: the user sees its text and the
// place that raised it. The trail is renewed here as well, so that the places it collected do not
// turn up in the next failure report.
void Put_Prp_Msg() {
    MMn_ErrInf.Number = 0;
    MMn_ErrCol.Clear();
    Mod_Service::Srv_Dsp_Msg(MMn_ErrInf.Description + L"|(" + MMn_ErrInf.Place + L")    ", 3, 0, 0, nullptr);
}

// The warning shown before the report is written; its first line tells a failure of the analysis
// from one of a command.
std::wstring Bld_Err_Wrn() {
    std::wstring w;
    if (MMn_AnlSta == 0)
        w = MMn_TrcFlg && MMn_ErrInf.Number == 91 ? L"★★★★★★★ タイミングエラーチェック ★★★★★★★。     |"
                                                   : L"要求された処理を実行することができませんでした。     |";
    else if (MMn_AnlSta == 1)
        w = L"プロジェクト情報解析中に障害が発生しました。    |";
    w += L"構文エラー";
    if (MMn_AnlSta == 0) w += L"、操作のタイミング";
    w += L"等により、" + MMn_PrdNm + L"の機能を正常に実行できないことがあります。    |";
    w += L"プロジェクトの「" + std::wstring(MMn_HstNm == L"VB6" ? L"完全" : L"") +
         L"コンパイル」を実行し、構文エラーがないか確認してください。    |";
    w += L"障害が再現する場合は、ヘルプの「障害サポート等について」をご参照願います。    ";
    return Bar_To_CrLf(w);
}

// Report steps that reach other parts of the add-in, one function each.
void Stp_Stp_Frm_Tmr() {
    for (forms::Form* f : forms::Forms())
        for (const auto& c : f->All_Controls())
            if (auto* t = dynamic_cast<forms::Timer*>(c.get())) t->Enabled(false);
}
// The message hook and the add-in's timers stop before the warning box pumps messages.
void Stp_Stp_Hok() {
    if (MMn_UprLnk.Stop_MHk_Post) MMn_UprLnk.Stop_MHk_Post();
    // Each timer is killed only while its id is not 0, and its id becomes 0.
    if (MMn_UprLnk.Kil_MHk_Tmr) MMn_UprLnk.Kil_MHk_Tmr();
    if (MPs_FcsTmr != 0) {
        win32::KillTimer(0, static_cast<win32::UINT_PTR>(MPs_FcsTmr));
        MPs_FcsTmr = 0;
    }
    if (MMn_UprLnk.Kil_PUp_Tmr) MMn_UprLnk.Kil_PUp_Tmr();
}
void Stp_Shw_Wrn() {
    win32::MessageBoxA(0, Bld_Err_Wrn(), MMn_PrdNm + L" システム障害", win32::MB_OK | win32::MB_ICONEXCLAMATION);
}
// Every loaded form of the add-in goes, and with it the lists of open tool windows and Word.
void Stp_Unl_Frm() {
    if (MMn_UprLnk.Unl_All_Frm) MMn_UprLnk.Unl_All_Frm();
    MMn_TolCol = vb::Collection<forms::Form*>{};
    if (MMn_UprLnk.Rst_Cyc_Sta) MMn_UprLnk.Rst_Cyc_Sta();  // the cycling positions pointed into it
    Rel_Wrd_App();
}
void Stp_Cls_Rep_Fil() { Mod_Service::Srv_Put_Log(L"#End", 0); }
void Stp_Rst_Anl() {
    if (MMn_UprLnk.Rst_Anl) MMn_UprLnk.Rst_Anl();
}
void Stp_Rst_Hok() {
    if (MMn_DscFlg) return;  // inside the disconnection the timer would outlive the add-in
    if (MMn_UprLnk.Ctl_MHk_Prc) MMn_UprLnk.Ctl_MHk_Prc();
}
void Stp_Rst_Ptr() { forms::Screen::MousePointer(0); }

// Runs one report step with errors ignored. For the steps whose failures are traced, an error is
// written to the trace as "Abort!!(<step>)<number>-<description>" while the trace is on.
template <class F>
void Run_Rep_Stp(long step, bool traced, F&& fn) {
    if (vb::On_Error_Resume(std::forward<F>(fn)) != 0 && traced && MMn_TrcFlg)
        Mod_Service::Srv_Put_Trc(L"Abort!!(" + vb::CStr(step) + L")" + vb::CStr(vb::Err().Number) + L"-" +
                                 vb::Err().Description);
    vb::Err().Clear();
}

// The text of the failure report: date, product, Windows, host, the entry procedure, the trail from
// the procedure nearest the entry procedure to the one that failed, and the error number.
std::wstring Bld_Err_Rep(const std::wstring& place) {
    vb::Date_T now = vb::Now();
    std::wstring r = L"|    発生日時：" + vb::Format_Date(now, L"YYYY年MM月DD日／") +
                     vb::Format_Date(now, L"HH時NN分SS秒") + L"|";
    r += L"     Product：" + MMn_PrdId + L" (" + vb::CStr(App_Major) + L"." + vb::CStr(App_Minor) + L"." +
         vb::CStr(App_Revision) + L")|";
    r += L"     Windows：" + RSet(MMn_OSVer.Major + L"." + MMn_OSVer.Minor, 6) + L" (" +
         (MMn_OSVer.SvcPck.empty() ? std::wstring(L"No-SP") : MMn_OSVer.SvcPck) + L")|";
    if (MMn_HstNm != L"VB6") {
        std::wstring ver, bld;
        Get_Hst_Ver(ver, bld);
        r += vb::Space(5) + RSet(MMn_HstNm, 7) + L"：" + RSet(ver, 6) + L" (" + bld + L")|";
    }
    r += L"    Code = " + place + L"|";
    for (long i = MMn_ErrCol.Count(); i >= 1; --i)
        r += vb::Space(12) + (i == 1 ? L"└─ " : L"├─ ") + MMn_ErrCol.Item(i) + L"|";
    r += vb::Space(18) + L"└─→ ErrorCode = " + vb::CStr(MMn_ErrInf.Number);
    if (MMn_TrcFlg) r += L" : " + MMn_ErrInf.Description;
    r += L"|";
    return Bar_To_CrLf(r);
}

// Puts the report at the top of the failure log, keeping the 77 newest older reports.
void Wrt_Err_Log(const std::wstring& report) {
    std::wstring old;
    if (Srv_Fil_Ctl(1, kLog_Nam, old)) {
        long count = 0;
        size_t from = 0;
        for (;;) {
            size_t hit = old.find(kRule, from);
            if (hit == std::wstring::npos) break;
            if (++count == kLog_Old_Max) {
                old.resize(std::min(old.size(), hit + kRule.size() + 2));
                break;
            }
            from = hit + kRule.size() + 2;
        }
        if (!old.empty()) {
            size_t eol = old.find(vb::vbCrLf);
            old.erase(0, eol == std::wstring::npos ? 1 : eol + 2);
        }
    }
    std::wstring log = kLog_Hdr + vb::vbCrLf + report + kRule + vb::vbCrLf + old;
    Srv_Fil_Ctl(2, kLog_Nam, log);
}

}  // namespace

void Set_Err_Inf(const std::wstring& kind, const std::wstring& place, long line) {
    if (std::current_exception()) vb::Set_Err_From_Current();
    if (MMn_ErrInf.Number == 0) {
        MMn_ErrInf.Number = vb::Err().Number;
        MMn_ErrInf.Description = vb::Err().Description;
        MMn_ErrInf.Place = place;
    }
    std::wstring sfx = Lin_Sfx(line);
    if (MMn_TrcFlg)
        Mod_Service::Srv_Put_Trc(place + L" ErrNo=" + vb::CStr(MMn_ErrInf.Number) + L":" +
                                 MMn_ErrInf.Description + sfx);
    if (kind == L"S") {
        MMn_ErrCol.Add(place + sfx);
        vb::Raise(MMn_ErrInf.Number, MMn_ErrInf.Description);
    }
    Put_Err_Rep(place + sfx);
}

void Err_Pass(const std::wstring& place, long line) {
    Set_Err_Inf(L"S", place, line);
    vb::Raise(MMn_ErrInf.Number, MMn_ErrInf.Description);  // not reached: kind "S" raises
}

void Err_End(const std::wstring& place, long line) {
    // An entry procedure's handler: nothing may leave it, not even a failure of the report itself.
    try {
        Set_Err_Inf(L"E", place, line);
    } catch (...) {
        vb::Err().Clear();
    }
}

void Put_Err_Rep(const std::wstring& place) {
    if (MMn_ErrInf.Number == vb::vbErrUserMessage) {
        vb::On_Error_Resume([] { Put_Prp_Msg(); });
        return;
    }
    if (MMn_ErrGrd) return;
    MMn_ErrGrd = true;
    vb::Err().Clear();

    // Every step below goes on after an error ("with errors ignored"). The report's date is taken
    // after the user closed the warning.
    std::wstring report;
    Run_Rep_Stp(3, true, Stp_Stp_Frm_Tmr);
    Run_Rep_Stp(4, true, Stp_Stp_Hok);
    Run_Rep_Stp(5, false, Stp_Shw_Wrn);
    Run_Rep_Stp(6, false, [&] { report = Bld_Err_Rep(place); });
    Run_Rep_Stp(7, false, [] { MMn_ErrCol.Clear(); });
    Run_Rep_Stp(9, false, [&] { Wrt_Err_Log(report); });
    Run_Rep_Stp(10, true, Stp_Unl_Frm);
    Run_Rep_Stp(11, false, Stp_Cls_Rep_Fil);
    Run_Rep_Stp(12, false, Stp_Rst_Anl);
    Run_Rep_Stp(13, false, Stp_Rst_Hok);
    Run_Rep_Stp(14, false, Stp_Rst_Ptr);

    MMn_ErrInf.Number = 0;
    MMn_ErrInf.Description.clear();
    MMn_ErrGrd = false;
    vb::Err().Clear();
}

bool Srv_Fil_Ctl(long mode, const std::wstring& name, std::wstring& text) {
    std::wstring path = MMn_DatFdr + L"\\" + name;
    long err = 0;
    switch (mode) {
    case 1:
        text.clear();
        err = vb::On_Error_Resume([&] {
            std::string bytes = vb::Read_All_Bytes(path);
            // The closing line end that mode 2 wrote; a file that lacks it (edited by hand) loses nothing.
            if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) bytes.resize(bytes.size() - 2);
            text = vb::From_Cp932(bytes);
        });
        break;
    case 2:
        err = vb::On_Error_Resume([&] { vb::Write_Ansi(path, text + vb::vbCrLf); });
        break;
    case 3:
        err = vb::On_Error_Resume([&] { vb::Fso::DeleteFile(path); });
        break;
    default:
        break;
    }
    vb::Err().Clear();
    return err == 0;
}

}  // namespace Mod_Main
