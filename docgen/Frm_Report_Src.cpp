// The document window's declaration scan and the procedure sheet's argument and callee rows.
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "docgen/Frm_Report.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/List_Box.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"

namespace {

// Works on the project active at the moment of the call, so a module of another open project is
// not reached through here.
std::shared_ptr<vbe::CodeModule> Rpt_Cod_Mdl(const std::wstring& module) {
    return Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
}

}  // namespace

// Mode 1 scans the module's declaration lines; any other mode scans the lines of the member
// MRp_MemNm and has Src_Obj_Lop treat the declarations as local ones.
void Frm_Report::Src_Object(long mode) try {
    using namespace Mod_Ref;
    auto cm = Rpt_Cod_Mdl(MRp_MdlNm);
    Set_Mdl_Fld(MRp_MdlNm);
    // The range starts out empty (last below first). When the member's lines cannot be had, the
    // scan is skipped and the empty result still replaces the lists of the previous one.
    long first = 1, last = 0;
    if (mode == 1) {
        last = cm->CountOfDeclarationLines();
    } else {
        MRf_MemNam = MRp_MemNm;
        if (Mod_Sub::Get_CMm_Inf()) {
            first = Mod_Sub::ACp_Inf.Mem_SLn;
            // The last line is inclusive: a start at 10 with 5 lines gives 14.
            last = first + Mod_Sub::ACp_Inf.Mem_Cnt - 1;
        }
    }
    const std::wstring type = MRp_KndNo == 5 && FCx_TypNm->ListIndex() >= 0 ? FCx_TypNm->Text() : std::wstring();
    Mod_Docgen::Scn_Res res;
    if (cm->CountOfLines() > 0 && last >= first)
        Mod_Docgen::Src_Obj_Lop(*cm, MRp_MdlNm, first, last, MRp_KndNo, type, mode != 1, res);
    // The members are replaced only once the scan has come back, so a scan that throws leaves the
    // former lists in place.
    MRp_DefCol = std::move(res.DefCol);
    MRp_TypMbr = std::move(res.TypMbr);
    MRp_VarCnt = res.VarCnt;
    MRp_CnsCnt = res.CnsCnt;
    MRp_TypCnt = res.TypCnt;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Src_Object");
}

// The argument rows, return type and return description of MRp_MemNm, from its declaration and the
// comment lines above it (the member's lines as the scan left them in ACp_Inf).
void Frm_Report::Get_Arg_Inf() try {
    using namespace Mod_Ref;
    // Cleared ahead of the early returns, so that none of them leaves the rows of the member shown
    // before.
    MRp_ArgCol.Clear();
    MRp_RetTyp.clear();
    if (MRp_MemNm == L"%Declare") return;
    if (!Set_Mem_Fld(MRp_MdlNm, MRp_MemNm)) return;
    const bool function = MRf_MemKnd == L"2";
    if (!Mod_Sub::Get_CMm_Inf()) return;
    auto cm = Rpt_Cod_Mdl(MRp_MdlNm);
    const long first = Mod_Sub::ACp_Inf.Mem_SLn, decl = Mod_Sub::ACp_Inf.Mem_BLn;
    std::wstring pre;
    if (decl > first) pre = Mod_Docgen::Cln_Pre_Txt(cm->Lines(first, decl - first), Mod_SysInf::SysInfA.DelCH.Str());
    std::vector<std::wstring> lines;
    const long n = cm->CountOfLines();
    // Takes the declaration line and the lines that continue it. The loop ends with the first line
    // whose last character other than a blank is not "_", and that line is still taken.
    for (long ln = decl; ln >= 1 && ln <= n; ++ln) {
        lines.emplace_back(cm->Line(ln));
        const std::wstring& l = lines.back();
        const size_t e = l.find_last_not_of(L' ');
        if (e == std::wstring::npos || l[e] != L'_') break;
    }
    Mod_Docgen::Arg_Res res;
    Mod_Docgen::Prs_Arg_Inf(lines, pre, function, res);
    MRp_ArgCol = std::move(res.ArgCol);
    MRp_RetTyp = std::move(res.RetTyp);
    MRp_RetCmt = std::move(res.RetDsc);
    if (MRp_ArgCol.Count() > 0) {
        std::vector<std::wstring> f(6);
        // The field order is the one Prs_Arg_Inf writes: name, type, description, passing,
        // optional mark, default.
        Mod_Service::Srv_Sep_Txt(MRp_ArgCol.Item(MRp_ArgCol.Count()), f);
        ArgNam = f[0], ArgTyp = f[1], ArgDsc = f[2], ArgPas = f[3], ArgOpt = f[4], ArgDef = f[5];
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Get_Arg_Inf");
}

void Frm_Report::Get_Ref_Inf() try {
    std::wstring text;
    // A module without an entry leaves the text empty, and Prs_Ref_Inf then gives an empty list,
    // which replaces the old one.
    if (Mod_Ref::MRf_RefTbl.Exists(MRp_MdlNm)) text = Mod_Ref::MRf_RefTbl.Item(MRp_MdlNm).View();
    MRp_RefCol = Mod_Docgen::Prs_Ref_Inf(text, MRp_MdlNm, MRp_MemNm);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Get_Ref_Inf");
}
