// What the analysis reads from the host workbook: macro names of shapes and worksheet controls.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/com/Com_Obj.h"
#include "platform/office/Excel.h"

namespace Mod_Ref::Int {

namespace {

std::shared_ptr<office::Workbook> Hst_Doc() {
    // The host bound at connection; the running application before that.
    auto app = Mod_Main::MMn_HstApp ? Mod_Main::MMn_HstApp : com::GetObject(L"", L"Excel.Application").As<office::Application>();
    return app->Workbooks()->Item(MRf_HstFil);
}

}  // namespace

void Get_Mac_Nms() {
    auto wb = Hst_Doc();
    for (const auto& sheet : *wb->Sheets()) {
        if (sheet->Shapes()->Count() == 0) continue;
        for (const auto& shape : *sheet->Shapes()) {
            std::wstring action;
            if (vb::On_Error_Resume([&] { action = shape->OnAction(); })) continue;  // skipped
            if (action.empty()) continue;
            size_t dot = action.rfind(L'.'), bang = action.rfind(L'!');
            size_t cut = dot == std::wstring::npos ? bang : bang == std::wstring::npos ? dot : std::max(dot, bang);
            MRf_MacNms += (cut == std::wstring::npos ? action : action.substr(cut + 1)) + L" ";
        }
    }
}

long Add_Sht_Ctl() {
    long first = 0;
    // Every OLE object of the stand-in workbook is an ActiveX control (OLE type 2).
    long err = vb::On_Error_Resume([&] {
        for (const auto& ole : *Hst_Doc()->Sheets()->Item(MRf_DspNam)->OLEObjects()) {
            long e = vb::On_Error_Resume([&] { Mod_Service::Add_Col_Itm(MRf_CurCtl, ole->Name(), ole->Name()); });
            if (e && !first) first = e;
        }
    });
    return first ? first : err;
}

}  // namespace Mod_Ref::Int
