// The report generators of the document window: a section emitted (copied into the work document, its
// keywords filled, written at the target's caret), the heading blocks with their page blocks, the row
// paging of the lists, and the generator of each kind.
//
// Values come from the user's code and are written as they are (Mod_Docgen::Rep_Key_Txt): no "^" of
// theirs is taken as a code, and a "%" a value brings in stands as Mod_Docgen::Pct_Mrk until the
// section's keywords are all replaced, so that no later keyword is replaced inside a value.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Wrd.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "docgen/Frm_Report.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace w = office::word;
using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

// Bounds only the text put into the error report below. The value itself goes to Rep_Key_Txt
// whole.
constexpr size_t Max_Val = 240;  // characters of a value written
// Red sits in the lowest byte, so 0x00FFFF is yellow here, not cyan.
constexpr long Yellow = 0x00FFFF, White = 0xFFFFFF;
// Written for the scope value "1"; other scopes give an empty text, which removes the keyword from
// the section.
const std::wstring Star = L"★";

// Takes the search settings of Fnd_Arg and adds the replacement, so that a search with and without
// replacement finds the same text.
w::Find_Args Rpt_Rep_Arg(const std::wstring& key, const std::wstring& with, long replace) {
    w::Find_Args a = Mod_Docgen::Fnd_Arg(key);
    a.ReplaceWith = with;
    a.Replace = replace;
    return a;
}

// Ignores case. InStr counts positions from 1 and gives 0 when nothing is found, hence the
// comparison with 0.
bool Rpt_Has(const std::wstring& text, const std::wstring& key) {
    return vb::InStr(1, text, key, vb::vbTextCompare) > 0;
}

std::wstring Rpt_Num(long n) { return std::to_wstring(n); }

}  // namespace

// ---- Keywords, pictures, page setup -----------------------------------------------------------------

void Frm_Report::Rep_Key_Wrd(const std::wstring& keyword, const std::wstring& value) try {
    // The call stands left of the || on purpose: with the flag first, a flag already true would
    // skip the call and leave this keyword unreplaced.
    MRp_PctFlg = Mod_Docgen::Rep_Key_Txt(MRp_WrkDoc, keyword, value) || MRp_PctFlg;
} catch (...) {
    const std::wstring cut = value.substr(0, Max_Val);
    Mod_Main::Err_Pass(L"Frm_Report -> Rep_Key_Wrd " + std::to_wstring(cut.size()) + L" " + cut);
}

void Frm_Report::Set_Img_Pic(const std::wstring& keyword, const std::wstring& image) try {
    // Sections without this keyword leave here, before the clipboard is touched.
    if (!Rpt_Has(MRp_WrkDoc.Range().Text(), keyword)) return;
    w::Range at = MRp_WrkDoc.Range();
    w::Find f = at.Find();
    f.ClearFormatting();
    f.Replacement().ClearFormatting();
    // A successful search moves `at` from the whole document to the place found. The keyword is
    // replaced by nothing, so `at` marks the spot where the icon is pasted below.
    f.Execute(Rpt_Rep_Arg(keyword, L"", w::wdReplaceOne));
    auto& pic = Ctl<forms::PictureBox>(L"FPc_BitMap");
    auto& il = Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1);
    pic.Set_Picture(il.ListImages().Item(image).Pic);
    Mod_ApiDf::Chg_Pxl_Col(pic, Yellow, White);
    // A refused clipboard or paste costs only the icon: the keyword is already gone and the rest
    // of the section is still written. An error before this point, such as an image key the list
    // does not hold, goes to the handler instead.
    vb::On_Error_Resume([&] {
        // The icon's own size of the work picture's surface.
        const forms::Bitmap all = pic.Surface();
        // The smaller of both sizes keeps the copy loop inside the surface. With a 16 pixel icon
        // and a surface 12 wide, only 12 columns are read.
        forms::Bitmap icon(std::min(il.ImageWidth(), all.Width), std::min(il.ImageHeight(), all.Height));
        for (int y = 0; y < icon.Height; ++y)
            for (int x = 0; x < icon.Width; ++x) icon.Set(x, y, all.Get(x, y));
        win32::Clipboard::Clear();
        forms::Clipboard_SetData(forms::Make_Picture(std::move(icon)));
        at.Paste();
        // Nothing of the section is lost by clearing: Fil_Wrk_Doc has pasted it before the
        // keywords are filled, and copies the result only after the last one.
        win32::Clipboard::Clear();
    });
    vb::Err().Clear();
    at.Select();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Set_Img_Pic");
}

void Frm_Report::Set_Pag_Fmt(const office::word::Range& section) {
    if (!MRp_PgsPnd) return;
    // Taken back before the copying, so a setup that fails in part is not tried again with the
    // next section. Only a new page block in Gen_Rep_Hed sets it again within this unit.
    MRp_PgsPnd = false;
    // The order matters: Word swaps the page's width and height and turns the margins when the
    // orientation changes, so the orientation comes first and the exact measures are written over
    // its result.
    static constexpr const wchar_t* names[] = {
        L"LineNumbering.Active", L"Orientation", L"TopMargin", L"BottomMargin", L"LeftMargin", L"RightMargin",
        L"Gutter", L"HeaderDistance", L"FooterDistance", L"PageWidth", L"PageHeight", L"FirstPageTray",
        L"OtherPagesTray", L"SectionStart", L"OddAndEvenPagesHeaderFooter", L"DifferentFirstPageHeaderFooter",
        L"VerticalAlignment", L"SuppressEndnotes", L"MirrorMargins", L"TwoPagesOnOne", L"GutterPos", L"CharsLine",
        L"LinesPage", L"LayoutMode"};
    vb::On_Error_Resume([&] {
        w::PageSetup src = section.PageSetup();
        w::Selection sel = MRp_TgtDoc.Windows(1).Selection();
        w::PageSetup dst = sel.PageSetup();
        // Each property has its own error guard, so one that the printer or the document refuses
        // does not keep the following ones from being set.
        for (const wchar_t* n : names) vb::On_Error_Resume([&] { dst.Let(n, src.Get(n)); });  // refused: skipped
        sel.End(sel.Start());
    });
    vb::Err().Clear();
}

// ---- Emitting a section --------------------------------------------------------------------------

void Frm_Report::Fil_Wrk_Doc(const office::word::Range& section, const std::vector<Key_Val>& keys) {
    // Leaves the filled section on the clipboard as its result; the caller pastes it. The
    // clipboard is therefore in use from here until that paste, and nothing in between may write
    // to it.
    section.Copy();
    MRp_WrkDoc.Range().Delete();
    MRp_WrkDoc.Range(0, 0).Paste();
    // Reset for each section, since the flag tells whether this one holds marks that must be
    // turned back into "%".
    MRp_PctFlg = false;
    for (const Key_Val& k : keys) {
        if (k.pic) Set_Img_Pic(k.key, k.val);
        else Rep_Key_Wrd(k.key, k.val);
    }
    // Must wait until the last keyword is replaced. Turned back earlier, a value such as "50%NO"
    // would have its "%NO" replaced by the row number.
    if (MRp_PctFlg) Mod_Docgen::Rst_Pct_Mrk(MRp_WrkDoc);
    w::Selection sel = MRp_WrkDoc.Windows(1).Selection();
    // A position far beyond the text, which Word limits to the end of the document. One character
    // less then leaves out the closing paragraph mark, which would add an empty paragraph to the
    // target at every paste.
    sel.End(999999);
    sel.End(sel.End() - 1);
    sel.Start(0);
    sel.Range().Copy();
}

// The page setup comes before the paste because it is set through the target's selection, which
// still stands in the section just begun. Afterwards the selection is collapsed to its end, so
// that the next section follows this one and does not replace it.
void Frm_Report::Emt_Sec(const office::word::Range& section, const std::vector<Key_Val>& keys, bool page) try {
    if (page) Set_Pag_Fmt(section);
    Fil_Wrk_Doc(section, keys);
    w::Selection tsel = MRp_TgtDoc.Windows(1).Selection();
    tsel.Paste();
    tsel.Start(tsel.End());
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Emt_Sec");
}

// Gives an empty range for a part the format does not define; Gen_Rep_Hed takes that as nothing to
// write.
office::word::Range Frm_Report::Fmt_Sec(wchar_t part) const {
    const auto it = MRp_FmtSec.find(part);
    return it == MRp_FmtSec.end() ? w::Range() : it->second;
}

// Reads the shared current records of Mod_Ref, so they must be set to the report's object first,
// as Gen_Rep_Hed does. A project description or module type that cannot be read stays empty and
// does not stop the heading.
std::vector<Frm_Report::Key_Val> Frm_Report::Hed_Key() const {
    using namespace Mod_Ref;
    std::wstring jx, mt;
    vb::On_Error_Resume([&] { jx = MMn_VBE->ActiveVBProject()->Description(); });
    vb::On_Error_Resume([&] {
        if (!MRf_MdlKnd.empty()) mt = Set_Mdl_Typ(MRf_MdlKnd);
    });
    vb::Err().Clear();
    return {{L"%SN", vb::Trim(SysInfA.SysNm.Str())},
            {L"%PC", Rpt_Num(MRp_BlkCnt)},
            {L"%JN", MRf_PrjNam},
            {L"%JX", jx},
            {L"%MT", mt},
            {L"%MN", MRf_MdlNam},
            {L"%MX", MRf_MdlDsc},
            {L"%PT", Mod_Ref::Set_Mem_Typ()},
            {L"%PS", MRf_MemScp == L"1" ? Star : L""},
            {L"%PN", MRf_MemNam},
            {L"%PX", MRf_MemDsc},
            {L"%DN", MRf_DefNam},
            {L"%DS", MRf_DefScp == L"1" ? Star : L""},
            {L"%DT", MRf_DefTyp},
            {L"%DX", MRf_DefCmt},
            {L"%JP", L"C_Prj", true},
            {L"%MP", Mod_Ref::Set_Mdl_Img(), true},
            {L"%PP", Mod_Ref::Set_Mem_Img(), true}};
}

// ---- Headings and row paging ----------------------------------------------------------------------

void Frm_Report::Gen_Rep_Hed(const std::wstring& part, const office::word::Range& section) try {
    using namespace Mod_Ref;
    auto box = [&](const wchar_t* name) { return Ctl<forms::CheckBox>(name).Value(); };
    // Only the common header and footer can be switched off; the kind's own heading "H" and the
    // list headings "E" pass this test.
    if ((part == L"F" && box(L"FCk_CmFot") == 0) || (part == L"C" && box(L"FCk_CmHed") == 0)) return;
    // The row generators move the shared records to the module or member of each row. Loading them
    // again here makes a heading in the middle of a list name the report's object and not the last
    // row.
    Set_Mdl_Fld(MRp_MdlNm);
    if (MRp_MemNm != L"%Declare") {
        Set_Mem_Fld(MRp_MdlNm, MRp_MemNm);
    } else {
        // The declarations part has no member record to load, so the fields are emptied by hand;
        // otherwise the heading would show the kind, scope and description of the member read
        // last.
        MRf_MemNam = L"【宣言部】";
        MRf_MemKnd.clear();
        MRf_MemScp.clear();
        MRf_MemSub.clear();
        MRf_MemDsc.clear();
    }
    const bool cmh = SysInfA.CmHed.at(static_cast<size_t>(MRp_KndIx)) == 1;
    // Whichever heading comes first on a page opens the block: "C" when the common header is set
    // for this kind, else "H". Exactly one of the two counts, so a page gets one break and "%PC"
    // rises by one. The count is raised before Hed_Key reads it.
    if ((part == L"H" && !cmh) || (part == L"C" && cmh)) {
        ++MRp_BlkCnt;
        // The first block starts at the caret without a break. Each later one begins a new Word
        // section, which needs its page setup again.
        if (MRp_BlkCnt > 1) {
            MRp_TgtDoc.Windows(1).Selection().InsertBreak(w::wdSectionBreakNextPage);
            MRp_PgsPnd = true;
        }
    }
    const w::Range sec = part == L"C" ? MMn_CmHRng : part == L"H" ? Fmt_Sec(L'H') : part == L"F" ? MMn_CmFRng : section;
    if (!sec) return;
    // The common header and footer serve every kind from the document's common part, whose page is
    // not the kind's: the target's section waits for the page of the kind's own next section (the
    // procedure sheet's landscape one).
    Emt_Sec(sec, Hed_Key(), part != L"C" && part != L"F");
    win32::Clipboard::Clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Rep_Hed");
}

// For example, 3 of 12 rows on a bar 200 wide gives 50. A total of 0 shows the full bar and avoids
// the division.
void Frm_Report::Set_Prg_Bar(long done, long total) {
    auto& prg = Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Prog);
    auto& lbl = Ctl<forms::Label>(Mod_FormS::Frm::FLb_Prog);
    const float full = prg.ScaleWidth();
    const float wid = total > 0 ? full * static_cast<float>(done) / static_cast<float>(total) : full;
    lbl.Width(std::min(wid, full));
}

// Rows per page 0 (kept by older settings) is no paging.
void Frm_Report::Gen_Row_Lst(long count, const std::function<std::vector<Key_Val>(long)>& row,
                             const std::vector<const wchar_t*>& blank) {
    // Worked example with paging at 20 rows and 45 entries: rows 21 and 41 each close the page
    // with "F", open the next with "C" and "H", and set on_page back to 1. The last page ends with
    // on_page 5, and 15 blank rows fill it. With 40 entries on_page ends at 20 and no blank row is
    // added; with none, a page of 20 blank rows is written.
    const size_t k = static_cast<size_t>(MRp_KndIx);
    const long per = SysInfA.CPgLn.at(k);
    const bool paged = SysInfA.CPage.at(k) == 1 && per > 0;
    const w::Range det = Fmt_Sec(L'D');
    Gen_Rep_Hed(L"C");
    Gen_Rep_Hed(L"H");
    long on_page = 0;
    for (long n = 1; n <= count; ++n) {
        Set_Prg_Bar(n, count);
        ++on_page;
        if (paged && on_page > per) {
            Gen_Rep_Hed(L"F");
            Gen_Rep_Hed(L"C");
            Gen_Rep_Hed(L"H");
            on_page = 1;
        }
        MRp_RowNo = n;
        // row(n) has to run after the headings above, since they load the report's object into the
        // same shared records the row reads.
        Emt_Sec(det, row(n));
    }
    if (paged && on_page < per) {
        std::vector<Key_Val> keys;
        for (const wchar_t* b : blank) keys.push_back({b, L""});
        // Called directly because the blank rows bypass Emt_Sec. With an empty list and no "H"
        // section, the page setup can still be waiting here.
        Set_Pag_Fmt(det);
        // The blank row is filled once and pasted as often as needed, as pasting leaves the
        // clipboard unchanged.
        Fil_Wrk_Doc(det, keys);
        w::Selection tsel = MRp_TgtDoc.Windows(1).Selection();
        for (long i = on_page; i < per; ++i) {
            tsel.Paste();
            tsel.Start(tsel.End());
        }
    }
    Gen_Rep_Hed(L"F");
    // The row functions of the module and member lists read their names from this list box, so it
    // is emptied only after the last row.
    Ctl<forms::ListBox>(L"FLs_Result").Clear();
    win32::Clipboard::Clear();
}

// ---- The generators ---------------------------------------------------------------------------------

void Frm_Report::Gen_Mdl_Rep() try {
    using namespace Mod_Ref;
    auto& lst = Ctl<forms::ListBox>(L"FLs_Result");
    lst.Clear();
    // The names are collected first because the count must be known for the progress bar and the
    // paging. Each row then loads its module again by name; the list box counts from 0, the rows
    // from 1.
    for (long i = 1; i <= MRf_MdlTbl.Count(); ++i)
        if (Set_Mdl_Fld(i)) lst.AddItem(MRf_MdlNam);
    Gen_Row_Lst(
        lst.ListCount(),
        [&](long n) -> std::vector<Key_Val> {
            Set_Mdl_Fld(lst.List(n - 1));
            std::wstring mt;
            if (!MRf_MdlKnd.empty()) mt = Set_Mdl_Typ(MRf_MdlKnd);
            return {{L"%NO", Rpt_Num(n)}, {L"%MT", mt}, {L"%MN", MRf_MdlNam}, {L"%MX", MRf_MdlDsc},
                    {L"%MP", Mod_Ref::Set_Mdl_Img(), true}};
        },
        {L"%NO", L"%MT", L"%MN", L"%MX", L"%MP"});
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Mdl_Rep");
}

void Frm_Report::Gen_Mem_Rep() try {
    using namespace Mod_Ref;
    auto& lst = Ctl<forms::ListBox>(L"FLs_Result");
    lst.Clear();
    Set_Mdl_Fld(MRp_MdlNm);
    // An unknown module leaves the list empty, and the report then consists of headings and, with
    // paging, blank rows.
    if (MRf_MdlTbl.Exists(MRp_MdlNm)) {
        const auto& mems = MRf_MdlTbl.Item(MRp_MdlNm).Mem;
        for (long i = 1; i <= mems.Count(); ++i) {
            Set_Mem_Inf(mems.Item(i));
            // The kinds are compared as text: "3" is still listed, "4" is not. The kind goes in
            // front of the name, and the row function cuts off one character to get the name back.
            if (MRf_MemKnd.compare(L"3") <= 0) lst.AddItem(MRf_MemKnd + MRf_MemNam);
        }
    }
    Gen_Row_Lst(
        lst.ListCount(),
        [&](long n) -> std::vector<Key_Val> {
            Set_Mem_Fld(MRp_MdlNm, lst.List(n - 1).substr(1));
            return {{L"%NO", Rpt_Num(n)},
                    {L"%PT", Mod_Ref::Set_Mem_Typ()},
                    {L"%PN", MRf_MemNam},
                    {L"%PX", MRf_MemDsc},
                    {L"%PS", MRf_MemScp == L"1" ? Star : L""},
                    {L"%PP", Mod_Ref::Set_Mem_Img(), true}};
        },
        {L"%NO", L"%PT", L"%PN", L"%PX", L"%PS", L"%PP"});
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Mem_Rep");
}

namespace {

// Describes the record that Set_VCs_Inf loaded last. A keyword left out by `scope` or `value` is
// not replaced at all, so a section that contained it would show it as it stands.
std::vector<Frm_Report::Key_Val> Rpt_Def_Key(long n, bool scope, bool value) {
    using namespace Mod_Ref;
    std::vector<Frm_Report::Key_Val> k{{L"%NO", Rpt_Num(n)}, {L"%DN", MRf_DefNam}};
    if (scope) k.push_back({L"%DS", MRf_DefScp == L"1" ? Star : L""});
    k.push_back({L"%DT", MRf_DefTyp});
    k.push_back({L"%DO", MRf_DefBnd});
    if (value) k.push_back({L"%DC", MRf_DefVal});
    k.push_back({L"%DX", MRf_DefCmt});
    return k;
}

}  // namespace

// The scan must come first, as the number of rows is taken from the collection it fills.
void Frm_Report::Gen_Def_Rep() try {
    Src_Object(1);
    Gen_Row_Lst(
        MRp_DefCol.Count(),
        [&](long n) {
            Mod_Ref::Set_VCs_Inf(MRp_DefCol.Item(n));
            return Rpt_Def_Key(n, true, true);
        },
        {L"%NO", L"%DN", L"%DS", L"%DT", L"%DO", L"%DC", L"%DX"});
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Def_Rep");
}

void Frm_Report::Gen_Typ_Rep() try {
    Src_Object(1);
    // ListIndex counts from 0 and is -1 without a choice, so pick becomes 0 and no record is
    // loaded. The chosen type's record is loaded for the heading keywords "%DN" to "%DX"; the rows
    // come from MRp_TypMbr and do not change it.
    const long pick = FCx_TypNm->ListIndex() + 1;
    if (pick >= 1 && pick <= MRp_DefCol.Count()) Mod_Ref::Set_VCs_Inf(MRp_DefCol.Item(pick));
    Gen_Row_Lst(
        MRp_TypMbr.Count(),
        [&](long n) -> std::vector<Key_Val> {
            std::vector<std::wstring> f(4);
            Mod_Service::Srv_Sep_Txt(MRp_TypMbr.Item(n), f);
            // Ensures four fields whatever the splitting left in the vector, so f[0] to f[3] can
            // be read; missing ones are empty.
            f.resize(4);
            return {{L"%NO", Rpt_Num(n)}, {L"%TN", f[0]}, {L"%TT", f[1]}, {L"%TO", f[2]}, {L"%TX", f[3]}};
        },
        {L"%NO", L"%TN", L"%TT", L"%TO", L"%TX"});
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Typ_Rep");
}

void Frm_Report::Gen_Prc_Rep() try {
    using namespace Mod_Ref;
    auto box = [&](const wchar_t* name) { return Ctl<forms::CheckBox>(name).Value() == 1; };
    // The scan and the argument and callee lists are made before anything is written, because
    // their counts decide which lists appear.
    Src_Object(2);
    Get_Arg_Inf();
    Get_Ref_Inf();
    // Get_CMm_Inf takes no arguments, so the module and member are put into the shared fields
    // before it is called.
    MRf_MdlNam = MRp_MdlNm;
    MRf_MemNam = MRp_MemNm;
    Mod_Sub::Get_CMm_Inf();
    Set_Mem_Fld(MRp_MdlNm, MRp_MemNm);
    // Kept in a local variable, since the shared kind field changes when other members are loaded.
    // Only kind "2" gets the return value section.
    const bool function = MRf_MemKnd == L"2";
    Gen_Rep_Hed(L"C");
    Gen_Rep_Hed(L"H");
    if (MRp_ArgCol.Count() > 0 && box(L"FCk_ArgLs")) {
        Set_Pgl_Bar(L"引数一覧設定中");
        // Part "E" writes the given list heading with the same keywords as the other headings, but
        // opens no page block.
        Gen_Rep_Hed(L"E", Fmt_Sec(L'1'));
        const long n = MRp_ArgCol.Count();
        for (MRp_RowNo = 1; MRp_RowNo <= n; ++MRp_RowNo) {
            Set_Prg_Bar(MRp_RowNo, n);
            std::vector<std::wstring> f(6);
            Mod_Service::Srv_Sep_Txt(MRp_ArgCol.Item(MRp_RowNo), f);
            f.resize(6);
            ArgNam = f[0], ArgTyp = f[1], ArgDsc = f[2], ArgPas = f[3], ArgOpt = f[4], ArgDef = f[5];
            Emt_Sec(Fmt_Sec(L'A'), {{L"%NO", Rpt_Num(MRp_RowNo)},
                                    {L"%AN", ArgNam},
                                    {L"%AT", ArgTyp},
                                    {L"%AX", ArgDsc},
                                    {L"%AR", ArgPas},
                                    {L"%AO", ArgOpt},
                                    {L"%AV", ArgDef}});
        }
    }
    if (function && box(L"FCk_RtVLs")) Emt_Sec(Fmt_Sec(L'R'), {{L"%RT", MRp_RetTyp}, {L"%RX", MRp_RetCmt}});
    // Variables and constants: the records with and without a value, each list numbered from 1.
    auto defs = [&](bool constants, long count, const wchar_t* status, wchar_t head, wchar_t row) {
        Set_Pgl_Bar(status);
        Gen_Rep_Hed(L"E", Fmt_Sec(head));
        MRp_RowNo = 0;
        for (long i = 1; i <= MRp_DefCol.Count(); ++i) {
            Set_VCs_Inf(MRp_DefCol.Item(i));
            // Skips the records of the other list. For constants, an empty value gives true ==
            // true and is passed over, while a value "5" gives false == true and is kept; for
            // variables it is the reverse.
            if (MRf_DefVal.empty() == constants) continue;
            ++MRp_RowNo;
            Set_Prg_Bar(MRp_RowNo, count);
            Emt_Sec(Fmt_Sec(row), Rpt_Def_Key(MRp_RowNo, constants, constants));
        }
    };
    if (MRp_VarCnt > 0 && box(L"FCk_ValLs")) defs(false, MRp_VarCnt, L"変数一覧設定中", L'2', L'V');
    if (MRp_CnsCnt > 0 && box(L"FCk_CnsLs")) defs(true, MRp_CnsCnt, L"定数一覧設定中", L'3', L'S');
    if (MRp_RefCol.Count() > 0 && box(L"FCk_RefLs")) {
        Set_Pgl_Bar(L"参照一覧設定中");
        Gen_Rep_Hed(L"E", Fmt_Sec(L'4'));
        const long n = MRp_RefCol.Count();
        for (MRp_RowNo = 1; MRp_RowNo <= n; ++MRp_RowNo) {
            Set_Prg_Bar(MRp_RowNo, n);
            const std::wstring key = MRp_RefCol.Item(MRp_RowNo);
            if (!Mod_Sub::Chk_Prc_Exs(key, 0)) continue;
            const size_t dot = key.find(L'.');
            // "Mod1.Calc" gives module "Mod1" and member "Calc". Without a dot the whole key is
            // the module and the member is empty.
            const std::wstring mdl = key.substr(0, dot), mem = dot == std::wstring::npos ? L"" : key.substr(dot + 1);
            Set_Mdl_Fld(mdl);
            Set_Mem_Fld(mdl, mem);
            std::wstring mt;
            if (!MRf_MdlKnd.empty()) mt = Set_Mdl_Typ(MRf_MdlKnd);
            Emt_Sec(Fmt_Sec(L'P'), {{L"%NO", Rpt_Num(MRp_RowNo)},
                                    {L"%MN", MRf_MdlNam},
                                    {L"%MT", mt},
                                    {L"%MX", MRf_MdlDsc},
                                    {L"%PN", MRf_MemNam},
                                    {L"%PT", Mod_Ref::Set_Mem_Typ()},
                                    {L"%PX", MRf_MemDsc},
                                    {L"%MP", Mod_Ref::Set_Mdl_Img(), true},
                                    {L"%PP", Mod_Ref::Set_Mem_Img(), true}});
        }
    }
    // The callee rows have left the shared records on the last member called; Gen_Rep_Hed loads
    // the report's own member again before it fills the footer.
    Gen_Rep_Hed(L"F");
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Prc_Rep");
}

// This kind has no rows: its whole content is the "H" section, filled with the heading keywords,
// between the common header and footer.
void Frm_Report::Gen_Usr_Rep() try {
    Gen_Rep_Hed(L"C");
    Gen_Rep_Hed(L"H");
    Gen_Rep_Hed(L"F");
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Gen_Usr_Rep");
}
