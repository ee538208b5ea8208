// The options dialog's values: filling the controls from the settings, the field checks, storing the
// controls back and saving them (設定), and a page printed as text.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Service.h"
#include "options/Frm_Option.h"
#include "options/Frm_Option_Tbl.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

using Opt_Tbl::Knd;
using Opt_Tbl::Row;
using Opt_Tbl::Typ;
using Opt_Tbl::Way;

namespace {

// ---- Fields in the settings image, by offset -------------------------------------------------------

long Img_Int(const std::string& img, int ofs, Typ t) {
    // The bytes are read as unsigned, so one of 0x80 or more does not turn negative. The offset is
    // not checked against the size of the image; the caller has to pass one that lies inside it.
    const auto* p = reinterpret_cast<const unsigned char*>(img.data()) + ofs;
    if (t == Typ::Byte) return p[0];
    // Four bytes, lowest first, taken from the top down so that the first one ends up lowest: 2C
    // 01 00 00 gives 0x12C, which is 300.
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | p[i];
    // The step through int32_t brings back the sign where long is wider than 32 bits: FF FF FF FF
    // becomes -1 and not 4294967295.
    return static_cast<int32_t>(u);
}
// The counterpart of Img_Int, with the same byte order. A Byte field takes only the low eight bits
// of v, so the range has to be ensured before the call.
void Img_Put_Int(std::string& img, int ofs, Typ t, long v) {
    auto* p = reinterpret_cast<unsigned char*>(img.data()) + ofs;
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < (t == Typ::Byte ? 1 : 4); ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}
float Img_Sng(const std::string& img, int ofs) {
    // The four bytes are taken as a bit pattern and copied into the float. A plain conversion
    // would turn the pattern into a number instead of the Single it encodes.
    const auto u = static_cast<uint32_t>(Img_Int(img, ofs, Typ::Long));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
void Img_Put_Sng(std::string& img, int ofs, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    // Img_Put_Int cuts the value back to 32 bits, so the pattern arrives unchanged whatever the
    // width of long.
    Img_Put_Int(img, ofs, Typ::Long, static_cast<long>(u));
}
// A String*n field; characters 0 read as blanks, as the records read them.
std::wstring Img_Str(const std::string& img, int ofs, int len) {
    const auto* p = reinterpret_cast<const unsigned char*>(img.data()) + ofs;
    // Starts as all blanks, and a character 0 simply leaves its blank in place. The result
    // therefore has len characters in every case, and a 0 in the middle does not end the text.
    std::wstring s(len, L' ');
    for (int i = 0; i < len; ++i)
        if (const wchar_t c = p[2 * i] | (p[2 * i + 1] << 8)) s[i] = c;
    return s;
}
// Cut to n characters or filled up with blanks.
void Img_Put_Str(std::string& img, int ofs, int len, const std::wstring& s) {
    auto* p = reinterpret_cast<unsigned char*>(img.data()) + ofs;
    for (int i = 0; i < len; ++i) {
        wchar_t c = i < static_cast<int>(s.size()) ? s[i] : L' ';
        // The field has two bytes for each character. Where wchar_t is wider, a character beyond
        // 0xFFFF would lose its upper bits and become a different one, so a question mark takes
        // its place.
        if (c > 0xFFFF) c = L'?';
        p[2 * i] = static_cast<unsigned char>(c & 0xFF);
        p[2 * i + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
    }
}

// A fresh image of both records, made for each call. Filling reads from it, and storing patches
// it, so bytes that no row names come through unchanged.
std::string Cur_Img() {
    return Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
}

const Row& Fnd_Row(std::wstring_view ctl) {
    // Compares the text of the names and ignores Idx, so for a control array the first member in
    // the table is found. The reference returned points into the static table and stays valid.
    for (const Row& r : Opt_Tbl::Rows())
        if (r.Ctl == ctl) return r;
    vb::Raise(5, L"Frm_Option: no row for " + std::wstring(ctl));
}

forms::Color Sys_BtnFace() {
    // Index 15 is the button face of the Win32 system colours. It is asked for at each call, so
    // the tick follows the colour scheme in force at that moment.
    return static_cast<forms::Color>(win32::GetSysColor(15));
}

// The whole part of a label font's size + 0.25: what a size is shown and stored as.
long Fnt_Sz(float size) {
    // Rounds up only from three quarters on: 9.75 gives 10, while 8.25 and 9.5 give 8 and 9.
    return static_cast<long>(std::floor(size + 0.25));
}

}  // namespace

// ---- Filling ---------------------------------------------------------------------------------------

void Frm_Option::Set_Upd_Bdy(forms::UpDown& upDown) {
    // The handler keeps this pointer for as long as the connection lives, so the control must live
    // at least as long.
    forms::UpDown* up = &upDown;
    OPT_UpdCnn.push_back(upDown.Connect([up](std::wstring_view e, forms::Args&) {
        if (e != L"Change") return;
        auto* tx = dynamic_cast<forms::TextBox*>(up->BuddyControl());
        if (!tx) return;
        // A box that already reads the value keeps its text ("3.6" for 4).
        const std::wstring& s = tx->Text();
        // Typing goes from the box to the up-down control through Chk_UPB_Txt, and this handler
        // would send it straight back. With "3.6" the control is set to 4, CLng of the text is 4
        // too, and the text stays as typed. The limit of 1e9 is tested first so that CLng never
        // gets a number too large for a Long.
        if (vb::IsNumeric(s) && std::fabs(vb::Val(s)) < 1e9 && vb::CLng(vb::Val(s)) == up->Value()) return;
        tx->Text(vb::CStr(up->Value()));
    }));
}

void Frm_Option::Set_Fnt_Cap(int index) {
    auto& lb = Ctl<forms::Label>(L"FLb_Font", index);
    // The caption and the height both come from the label's font, so name and size must be set
    // before this method is called.
    lb.Caption(lb.Font().Name + L"  (" + std::to_wstring(Fnt_Sz(lb.Font().Size)) + L"pt)");
    // The label shows the font at its size: it is as tall as that font's line.
    lb.Height(std::max(300.f, static_cast<float>(forms::To_Twips(forms::Text_Height_Px(lb.Font()) + 2))));
    // Centred in its frame, below the frame's caption box.
    const forms::Control* cap = Find_Control(L"PBFFr_Font" + std::to_wstring(index));
    // Uses the new height, so it has to follow the line that sets it. The height of frame 0 serves
    // for all the font rows. The larger value wins: a tall label is pushed below the caption box
    // and not laid over it; without such a box the lower limit is 0.
    lb.Top(std::max((Ctl<forms::Frame>(L"FFr_Font0").Height() - lb.Height()) / 2 + 90, cap ? cap->Top() + cap->Height() : 0.f));
}

void Frm_Option::Set_Opt_Val(long mode) try {
    // One snapshot serves the whole run, so all controls show the same state of the settings even
    // if an event handler runs in between. Mode 0 means the dialog is opening; any other mode
    // refills it and leaves the phrase folder alone.
    const std::string img = Cur_Img();
    for (const Row& r : Opt_Tbl::Rows()) {
        const int ofs = Opt_Tbl::Img_Ofs(r);
        switch (r.Kind) {
            case Knd::Chk: {
                const long v = Img_Int(img, ofs, r.Type);
                auto& ck = r.Idx < 0 ? Ctl<forms::CheckBox>(r.Ctl) : Ctl<forms::CheckBox>(r.Ctl, r.Idx);
                // A check box knows the values 0, 1 and 2. A larger byte, such as 255, counts as
                // ticked and becomes 1.
                ck.Value(v > 2 ? 1 : static_cast<int>(v));
                break;
            }
            case Knd::WinBC:
                Ctl<forms::CheckBox>(r.Ctl).Value(
                    static_cast<forms::Color>(Img_Int(img, ofs, r.Type)) == Sys_BtnFace() ? 1 : 0);
                break;
            case Knd::Opt: {
                const long v = Img_Int(img, ofs, r.Type);
                const auto btns = Array(r.Ctl);
                // A value that names no button selects none; storing then keeps the field.
                bool found = false;
                // Looks for the button by its code, not by its index: for FOp_ScrBr a field of 0
                // selects button 2.
                for (size_t i = 0; i < btns.size(); ++i)
                    if (r.Codes[i] == v) {
                        static_cast<forms::OptionButton*>(btns[i])->Value(true);
                        found = true;
                    }
                // The buttons may still show an earlier choice when the dialog is refilled, so
                // each one is cleared.
                if (!found)
                    for (forms::Control* b : btns) static_cast<forms::OptionButton*>(b)->Value(false);
                break;
            }
            case Knd::Clr:
                Ctl<forms::Label>(r.Ctl, r.Idx)
                    .BackColor(static_cast<forms::Color>(Img_Int(img, ofs, r.Type)));
                break;
            case Knd::Txt: {
                // Leaves both the box and OPT_StaFdr as they are, so a folder typed since the
                // opening is not lost on a refill.
                if ((r.Flg & Opt_Tbl::Txt_Sta) && mode != 0) break;
                auto& tx = Ctl<forms::TextBox>(r.Ctl);
                const std::wstring s = Img_Str(img, ofs, r.Len);
                // A blank can be the chosen character here, so this text must not be trimmed.
                if (r.Flg & Opt_Tbl::Txt_Raw) {
                    tx.Text(s);
                    // The swatch of this colour is an earlier row of the table, so it already
                    // shows the value from the settings.
                    tx.ForeColor(Ctl<forms::Label>(L"FLb_FntCl", 1).BackColor());
                } else {
                    tx.Text(vb::Trim(s));
                }
                // Taken from the box after trimming, so that FBt_Update_Click compares two texts
                // of the same form when it looks for a changed folder.
                if (r.Flg & Opt_Tbl::Txt_Sta) OPT_StaFdr = tx.Text();
                break;
            }
            case Knd::Num: {
                const long v = Img_Int(img, ofs, r.Type);
                auto& tx = Ctl<forms::TextBox>(r.Ctl);
                auto& up = Ctl<forms::UpDown>(r.Upd);
                // This box gets other bounds than its row gives. They must be set before the clamp
                // below: a field of 10 then puts the up-down control at 50 while the box shows 10.
                if (r.Ctl == std::wstring_view(L"FTx_SCMax")) {
                    up.Min(50);
                    up.Increment(50);
                    Ctl<forms::Label>(L"FLb_WSMax").Caption(L"50～2000");
                }
                // The up-down control holds only values within its bounds; the box shows the field.
                const long in = std::clamp(v, up.Min(), up.Max());
                // The up-down control goes first, because its Change handler may write to the box,
                // and the text set afterwards has to win. Txt_Upd shows the field even outside the
                // bounds: with bounds 3 to 30, a field of 1 gives 3 in the control and "1" in the
                // box. Upd shows the bounded value: 500 with a maximum of 100 gives "100". Txt
                // does not set the control here at all.
                if (r.Fill != Way::Txt) up.Value(in);
                if (r.Fill == Way::Upd)
                    tx.Text(vb::CStr(up.Value()));
                else
                    tx.Text(vb::CStr(v));
                break;
            }
            case Knd::Scr: {
                const long v = Img_Int(img, ofs, r.Type);
                // Halves go to the even number: with scale 200, a field of 500 is 2.5 and gives
                // position 2, and 700 is 3.5 and gives 4. The result is then held within the ends
                // of the bar, so a field of 0 shows as the lowest position.
                const long pos =
                    r.Scale == 1 ? v : static_cast<long>(vb::Round_Bank(static_cast<double>(v) / r.Scale));
                auto& sl = Ctl<forms::FlatScrollBar>(r.Ctl);
                sl.Value(std::clamp(pos, sl.Min(), sl.Max()));
                break;
            }
            case Knd::Fnt: {
                auto& lb = Ctl<forms::Label>(r.Ctl, r.Idx);
                lb.Font().Name = vb::Trim(Img_Str(img, ofs, r.Len));
                lb.Font().Size = Img_Sng(img, r.Ofs2);
                // Needs the name and size set just above, since it measures the label's font.
                Set_Fnt_Cap(r.Idx);
                break;
            }
        }
    }
    // Run here directly, after the loop, so that both handlers see boxes that already hold the
    // settings, even where filling did not change a tick.
    FCk_WScrl_Click();
    FCk_DspGd_Click();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Option -> Set_Opt_Val");
}

// ---- Storing ---------------------------------------------------------------------------------------

void Frm_Option::Put_Opt_Val() try {
    // Begins with the current settings and not with an empty image, so a field that no row stores,
    // or whose option group has no button selected, keeps its value.
    std::string img = Cur_Img();
    for (const Row& r : Opt_Tbl::Rows()) {
        const int ofs = Opt_Tbl::Img_Ofs(r);
        switch (r.Kind) {
            case Knd::Chk: {
                auto& ck = r.Idx < 0 ? Ctl<forms::CheckBox>(r.Ctl) : Ctl<forms::CheckBox>(r.Ctl, r.Idx);
                Img_Put_Int(img, ofs, r.Type, ck.Value());
                break;
            }
            case Knd::WinBC:
                break;  // follows the window background colour
            case Knd::Opt: {
                const auto btns = Array(r.Ctl);
                // Stores the code of the selected button, not its index: button 0 of FOp_ScrBr
                // stores 1.
                for (size_t i = 0; i < btns.size(); ++i)
                    if (static_cast<forms::OptionButton*>(btns[i])->Value())
                        Img_Put_Int(img, ofs, r.Type, r.Codes[i]);
                break;
            }
            case Knd::Clr:
                Img_Put_Int(img, ofs, r.Type, static_cast<long>(Ctl<forms::Label>(r.Ctl, r.Idx).BackColor()));
                break;
            case Knd::Txt: {
                const std::wstring& s = Ctl<forms::TextBox>(r.Ctl).Text();
                // An empty text gives an empty Left, which Img_Put_Str fills up to a single blank.
                // Other texts go in as typed and are cut at r.Len.
                Img_Put_Str(img, ofs, r.Len, (r.Flg & Opt_Tbl::Txt_Raw) ? vb::Left(s, 1) : s);
                break;
            }
            case Knd::Num:
                // CLng raises an error on text that is no number and nothing is clamped here, so
                // Chk_Fnc_Opt must have accepted the boxes before. A fraction is rounded, halves
                // to the even number: "2.5" is stored as 2.
                Img_Put_Int(img, ofs, r.Type, vb::CLng(Ctl<forms::TextBox>(r.Ctl).Text()));
                break;
            case Knd::Scr:
                Img_Put_Int(img, ofs, r.Type, Ctl<forms::FlatScrollBar>(r.Ctl).Value() * r.Scale);
                break;
            case Knd::Fnt: {
                const auto& font = Ctl<forms::Label>(r.Ctl, r.Idx).Font();
                // The name is cut to the 12 characters of its field. The size is stored as the
                // whole number the label shows, so 9.75 goes in as 10.
                Img_Put_Str(img, ofs, r.Len, font.Name);
                Img_Put_Sng(img, r.Ofs2, static_cast<float>(Fnt_Sz(font.Size)));
                break;
            }
        }
    }
    // The records change only here, in one step. An error raised while the controls are read
    // leaves them as they were.
    Mod_SysInf::Get_SysInf_Img(img, Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Option -> Put_Opt_Val");
}

// The comment criteria of page 2 differ from the settings (blanks around them aside, letter case
// counting); the event-procedure prefix is not one of them.
bool Frm_Option::Chk_Cmt_Chg() {
    using Mod_SysInf::SysInfA;
    // Both sides are trimmed because a String*n field is filled up with blanks and would otherwise
    // never equal a shorter text in the box.
    const auto dif = [&](const wchar_t* box, const std::wstring& fld) {
        return vb::Trim(Ctl<forms::TextBox>(box).Text()) != vb::Trim(fld);
    };
    return dif(L"FTx_ModCC", SysInfA.ModCC) || dif(L"FTx_MemCC", SysInfA.MemCC) ||
           dif(L"FTx_DelCH", SysInfA.DelCH) || Ctl<forms::CheckBox>(L"FCk_WrdCD").Value() != SysInfA.WrdCD;
}

void Frm_Option::FBt_Update_Click() try {
    // A failed check ends the click with the settings untouched and the dialog still open.
    if (!Chk_Fnc_Opt()) return;
    // Must be asked before Put_Opt_Val. Afterwards the records equal the boxes and no change would
    // be found.
    const bool cmt = Chk_Cmt_Chg();
    Put_Opt_Val();
    // Chk_Fnc_Opt may have added the closing backslash, so a folder stored without one counts as
    // changed too.
    if (Ctl<forms::TextBox>(L"FTx_StaFL").Text() != OPT_StaFdr) {
        Mod_SysInf::Upd_State();  // the list stays in the old folder
        Mod_SysInf::Lod_State();  // and comes from the new one from now on
    }
    // Comes after storing, so that whatever runs from here on finds the new criteria in SysInfA.
    if (cmt) Mod_Ref::Int_Anl_Res(true);
    Mod_SysInf::Upd_SysInf();
    // Set before Unload, which is the last use of the form in this handler.
    OPT_Applied = true;
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FBt_Update_Click");
}

// ---- Checks ----------------------------------------------------------------------------------------

namespace {
std::wstring Bad_Msg(const std::wstring& name) {
    return name + L"が不正です。   ";
}
}  // namespace

// While typing: text that is no number empties the box silently, a number above the maximum with its
// message; a number below the minimum may be the first digits of a valid one and waits for the apply
// check. The up-down value follows the text while it lies within the bounds.
void Frm_Option::Chk_UPB_Txt(forms::UpDown& upDown, const std::wstring& name) try {
    auto* tx = dynamic_cast<forms::TextBox*>(upDown.BuddyControl());
    // Error 91 is Visual Basic's "object variable not set"; here it means that the up-down control
    // has no text box as its buddy.
    if (!tx) vb::Raise(91);
    // A copy, because the box is emptied below while the text just read is still being judged.
    const std::wstring s = tx->Text();
    if (!vb::IsNumeric(s)) {
        tx->Text(L"");
        return;
    }
    if (vb::CDbl(s) > upDown.Max()) {
        Mod_Service::Srv_Dsp_Msg(Bad_Msg(name), 3, 0, 0, this);
        tx->Text(L"");
        return;
    }
    // Rounds like the stored value, halves to even. With bounds 3 to 30, typing "15" passes
    // through "1", which leaves the up-down control alone, and then sets it to 15.
    const double lead = vb::Round_Bank(vb::Val(s));
    if (lead >= upDown.Min() && lead <= upDown.Max()) upDown.Value(static_cast<long>(lead));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Option -> Chk_UPB_Txt");
}

bool Frm_Option::Chk_UPB_Val(forms::UpDown& upDown, long page, const std::wstring& name) try {
    auto* tx = dynamic_cast<forms::TextBox*>(upDown.BuddyControl());
    if (!tx) vb::Raise(91);
    const std::wstring& s = tx->Text();
    // IsNumeric comes first, since Val reads a text without digits as 0, which would pass where
    // the minimum is 0.
    const bool ok = vb::IsNumeric(s) && vb::Val(s) >= upDown.Min() && vb::Val(s) <= upDown.Max();
    if (!ok) {
        Mod_Service::Srv_Dsp_Msg(Bad_Msg(name), 3, 0, 0, this);
        // page counts from 0, as the menu list does; callers pass the page number of the row less
        // one.
        FLx_Menu->ListIndex(page);
    }
    return ok;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Option -> Chk_UPB_Val");
}

bool Frm_Option::Chk_Fnc_Opt() try {
    // Every number box, in the order of the check, each showing its own page when it fails.
    std::vector<const Row*> nums;
    for (const Row& r : Opt_Tbl::Rows())
        if (r.Kind == Knd::Num) nums.push_back(&r);
    // The order of checking is not that of the table: FTx_AutSL0 on page 11 has order 6 and is
    // checked before FTx_AutSL1 on page 9 with order 7. The first failure ends the check, so at
    // most one message is shown.
    std::sort(nums.begin(), nums.end(), [](const Row* a, const Row* b) { return a->Chk_Ord < b->Chk_Ord; });
    for (const Row* r : nums)
        if (!Chk_UPB_Val(Ctl<forms::UpDown>(r->Upd), r->Page - 1, r->Msg)) return false;
    // The phrase folder is a folder: its files are named by appending to it.
    auto& box = Ctl<forms::TextBox>(L"FTx_StaFL");
    if (!box.Text().empty() && box.Text().back() != L'\\') box.Text(box.Text() + L"\\");
    // Taken after the backslash has been added, so the file name below can be appended directly.
    const std::wstring fdr = box.Text();
    if (!Mod_Service::Srv_Chk_Fdr(fdr)) {
        // Entry 12 of the menu, counted from 0, is page 13 (定型文挿入), which holds the folder box.
        FLx_Menu->ListIndex(12);
        Mod_Service::Srv_Dsp_Msg(L"定型文管理フォルダのパスが無効です。   ", 3, 0, 0, nullptr);
        return false;
    }
    const std::wstring fil = fdr + L"VQ-Sta.PMR";
    if (!vb::Fso::FileExists(fil)) {
        FLx_Menu->ListIndex(12);
        // 6 is the Yes answer of a Windows message box. With any other answer the check fails and
        // nothing is stored.
        if (Mod_Service::Srv_Dsp_Msg(L"定型文管理ファイルが見つかりません。    |作成しますか。", 2, 4, 0,
                                     this) != 6)
            return false;
        // Creates the file with no content, so the next check finds it and does not ask again.
        vb::Write_All_Bytes(fil, "");
    }
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Option -> Chk_Fnc_Opt");
}

// One name serves three purposes: the method, the table row and the text of the error path. It
// must therefore match the control name in the table exactly, or Fnd_Row raises error 5 at the
// first change. The row supplies the up-down control and the name used in the message.
#define OPT_CHG_HANDLER(box)                                      \
    void Frm_Option::box##_Change() try {                         \
        const Row& r = Fnd_Row(L## #box);                         \
        Chk_UPB_Txt(Ctl<forms::UpDown>(r.Upd), r.Msg);            \
    } catch (...) {                                               \
        Mod_Main::Err_End(L"Frm_Option -> " L## #box L"_Change"); \
    }
// One line for each Num row of the table. A new number box needs its line here as well, or its
// text is not checked while typing.
OPT_CHG_HANDLER(FTx_SLlen)
OPT_CHG_HANDLER(FTx_SCMax)
OPT_CHG_HANDLER(FTx_ViwCn0)
OPT_CHG_HANDLER(FTx_IdtCn)
OPT_CHG_HANDLER(FTx_ViwCn1)
OPT_CHG_HANDLER(FTx_AutSL0)
OPT_CHG_HANDLER(FTx_AutSL1)
OPT_CHG_HANDLER(FTx_DfMax)
OPT_CHG_HANDLER(FTx_DfOpt0)
OPT_CHG_HANDLER(FTx_DfOpt1)
OPT_CHG_HANDLER(FTx_DfOpt2)
OPT_CHG_HANDLER(FTx_DspAD)
#undef OPT_CHG_HANDLER

// ---- A page as text --------------------------------------------------------------------------------

std::wstring Frm_Option::Prt_Opt_Pag(int page) try {
    // The whole text is taken from the controls and not from the settings, so edits not yet stored
    // appear in it. A page without rows gives just its title.
    std::wstring out = vb::Trim(FFr_Option(page).Caption()) + L"\n";
    for (const Row& r : Opt_Tbl::Rows()) {
        if (r.Page != page) continue;
        // What the control is for: its row label (an option group: its heading) and its own caption.
        std::wstring what = vb::Replace(*r.Line || r.Kind != Knd::Opt ? r.Line : r.Head, L"\t", L"");
        // For an option group Cap is the joined list of all button captions, so it is left out;
        // the selected one is shown as the value.
        if (r.Kind != Knd::Opt && *r.Cap) what += (what.empty() ? L"" : L" ") + std::wstring(r.Cap);
        std::wstring shown;
        switch (r.Kind) {
            case Knd::Chk:
            case Knd::WinBC:
                shown = std::to_wstring(
                    (r.Idx < 0 ? Ctl<forms::CheckBox>(r.Ctl) : Ctl<forms::CheckBox>(r.Ctl, r.Idx)).Value());
                break;
            case Knd::Opt: {
                // Stays in place when no button of the group is selected.
                shown = L"-";
                for (forms::Control* b : Array(r.Ctl))
                    if (static_cast<forms::OptionButton*>(b)->Value())
                        shown = static_cast<forms::OptionButton*>(b)->Caption();
                break;
            }
            case Knd::Clr: {
                const auto c = Ctl<forms::Label>(r.Ctl, r.Idx).BackColor();
                wchar_t buf[16];
                // The lowest byte of a Windows colour is red, so it is printed first: 0x204080
                // comes out as 804020, in the order red, green, blue.
                std::swprintf(buf, 16, L"%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
                shown = buf;
                break;
            }
            case Knd::Txt:
            case Knd::Num:
                // The quotes keep an empty text and leading or trailing blanks visible.
                shown = L"\"" + Ctl<forms::TextBox>(r.Ctl).Text() + L"\"";
                break;
            case Knd::Scr:
                shown = std::to_wstring(Ctl<forms::FlatScrollBar>(r.Ctl).Value());
                break;
            case Knd::Fnt:
                shown = Ctl<forms::Label>(r.Ctl, r.Idx).Caption();
                break;
        }
        out += Opt_Tbl::Ctl_Nam(r) + L" " + what + L" = " + shown + L"\n";
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Option -> Prt_Opt_Pag");
}
