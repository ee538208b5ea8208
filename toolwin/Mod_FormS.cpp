// List copy, list tool tips and the procedures that are never reported as unreferenced.
#include "toolwin/Mod_FormS.h"

#include <vector>

#include "analysis/Mod_Ref_Kind.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_FormS {

namespace {

std::wstring Act_Nam() { return Mod_Main::MMn_ActTol ? Mod_Main::MMn_ActTol->Name() : std::wstring(); }

// One finished line: fields joined by the separator, line breaks inside a field removed; with the
// comma separator a field holding a comma is quoted, so that the row keeps its columns.
std::wstring Fin_Lin(std::vector<std::wstring> fields, bool comma) {
    std::wstring line;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::wstring f = vb::Replace(fields[i], L"\r\n", L"");
        if (comma && f.find(L',') != std::wstring::npos) f = L"\"" + vb::Replace(f, L"\"", L"\"\"") + L"\"";
        if (i) line += comma ? L"," : L"\t";
        line += f;
    }
    return line + L"\r\n";
}

void Dsp_Msg(const std::wstring& text, forms::Form* owner) { Mod_Service::Srv_Dsp_Msg(text, 4, 0, 0, owner); }

}  // namespace

std::wstring Get_Lst_Txt(const forms::ListView& list, const std::wstring& title) try {
    const bool comma = Mod_SysInf::SysInfA.SepCh == 1;
    const bool value_view = Act_Nam() == L"Frm_Value";
    const auto& cols = list.ColumnHeaders();
    const auto& rows = list.ListItems();
    const long nc = cols.Count(), nr = rows.Count();
    std::vector<long> copied;
    for (long c = 1; c <= nc; ++c)
        if (!cols.Item(c).Text.empty() || cols.Item(c).Width > 0) copied.push_back(c);

    std::wstring text = title + L"\r\n\r\n";
    std::vector<std::wstring> f;
    for (long c : copied) {
        f.push_back(cols.Item(c).Text);
        // The kind fields follow the first row's icons; a list without rows has none.
        if (nr == 0) continue;
        const forms::ListItem& r1 = rows.Item(1);
        if (c == 1) {
            if (!value_view && !Mod_Ref::Set_Icn_NmE(r1.SmallIcon).empty()) f.push_back(L"種別");
        } else if (c - 1 <= r1.ListSubItems().Count() &&
                   !Mod_Ref::Set_Icn_NmE(r1.ListSubItems().Item(c - 1).ReportIcon).empty()) {
            f.push_back(L"種別");
        }
    }
    text += Fin_Lin(f, comma);
    for (long r = 1; r <= nr; ++r) {
        const forms::ListItem& row = rows.Item(r);
        f.clear();
        for (long c : copied) {
            if (c == 1) {
                f.push_back(vb::Trim(row.Text));
                if (!value_view) f.push_back(Mod_Ref::Set_Icn_NmE(row.SmallIcon));
                continue;
            }
            if (c - 1 > row.ListSubItems().Count()) {
                f.push_back(L"");
                continue;
            }
            const forms::ListSubItem& s = row.ListSubItems().Item(c - 1);
            f.push_back(vb::Trim(!s.Tag.empty() && !vb::IsNumeric(s.Tag) ? s.Tag : s.Text));
            std::wstring kind = Mod_Ref::Set_Icn_NmE(s.ReportIcon);
            if (kind.empty() && s.Key().size() > 6) kind = Mod_Ref::Set_Icn_NmE(s.Key().substr(6));
            if (!kind.empty()) f.push_back(kind);
        }
        text += Fin_Lin(f, comma);
    }
    return text;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Get_Lst_Txt");
}

void Cpy_Lst_Inf(forms::ListView& list, const std::wstring& title, bool to_excel) try {
    struct Hourglass {
        Hourglass() { forms::Screen::MousePointer(11); }
        ~Hourglass() { forms::Screen::MousePointer(0); }
    } hourglass;
    Put_Cpy_Txt(Get_Lst_Txt(list, title), to_excel);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Cpy_Lst_Inf");
}

void Put_Cpy_Txt(const std::wstring& text, bool to_excel) try {
    win32::DoEvents();
    const long failed = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(text);
    });
    if (failed) {
        Dsp_Msg(L"コピーに失敗しました。    ", Mod_Main::MMn_ActTol);
    } else if (to_excel) {
        Mod_ApiDf::Exc_Cpy_App(L"Excel");
    } else if (Mod_SysInf::SysInfA.CClMs == 1) {
        Dsp_Msg(L"コピーしました。    ", nullptr);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Put_Cpy_Txt");
}

void Set_TTp_Txt(forms::ListSubItem& item) try {
    if (Mod_SysInf::SysInfA.TlTip != 1) {
        item.ToolTipText.clear();
        return;
    }
    static constexpr const wchar_t* Tips[][2] = {
        {L"★", L"今回の変更があります"},
        {L"☆", L"以前の変更があります"},
        {L"－", L"有効な宣言がありません"},
        {L"↓", L"呼出プロシージャがあります"},
        {L"　↑", L"参照プロシージャがあります"},
        {L"↓↑", L"呼出・参照プロシージャがあります"},
        {L"　×", L"このプロシージャは使用されていない可能性があります"},
    };
    for (const auto& t : Tips)
        if (item.Text == t[0]) {
            item.ToolTipText = t[1];
            return;
        }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Set_TTp_Txt");
}

bool Chk_NRf_Mem(const std::wstring& name) try {
    return name == L"Main" || name == L"Class_Initialize" || name == L"Class_Terminate" || name == L"Auto_Open";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Chk_NRf_Mem");
}

bool Chk_Snp_Idx(const std::wstring& folder) try {
    // An empty folder has no index (not one at the root of the current drive).
    if (folder.empty()) return false;
    const std::wstring path = folder + L"\\SnippetInfo.txt";
    if (!vb::Fso::FileExists(path)) return false;
    return (vb::Fso::GetAttributes(path) & (vb::Fso::Hidden | vb::Fso::System | vb::Fso::Directory)) == 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Chk_Snp_Idx");
}

bool Lod_Snp_Opt() try {
    using namespace Mod_Main;
    const std::wstring file = MMn_DatFdr + L"\\VQ-Snp.txt";
    if (vb::Fso::FileExists(file)) {
        std::vector<std::wstring> f{MMn_UsrNm, MMn_CmpNm, MMn_SnpFdr, MMn_SnpIdt};
        Mod_Service::Srv_Sep_Txt(vb::Replace(vb::Read_Ansi(file), L"\r\n", L""), f);
        MMn_UsrNm = f[0];
        MMn_CmpNm = f[1];
        MMn_SnpFdr = f[2];
        MMn_SnpIdt = f[3];
    }
    MMn_UsrNm = vb::Trim(MMn_UsrNm);
    MMn_CmpNm = vb::Trim(MMn_CmpNm);
    MMn_SnpFdr = vb::Trim(MMn_SnpFdr);
    const bool usr = !MMn_UsrNm.empty(), cmp = !MMn_CmpNm.empty(), idx = Chk_Snp_Idx(MMn_SnpFdr);
    return usr && cmp && idx;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Lod_Snp_Opt");
}

}  // namespace Mod_FormS
