// The form designer as a person uses it: show a form's designer, click or Ctrl-click a control in it.
#include "host/Session.h"
#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"

namespace host {

namespace {

// The form of the active project named so, with a designer.
std::shared_ptr<vbe::VBComponent> Dsg_Form(Session& s, const std::wstring& name) {
    auto c = vbe::sim::Components(*s.Project(L""))->Find(name);
    if (!c || !c->Designer()) throw Usage_Error{L"no form \"" + name + L"\""};
    return c;
}

// The names of the designer's selected controls, in designer order.
std::wstring Dsg_Sel(const vbe::VBComponent& form) {
    std::wstring out;
    for (const auto& c : form.Designer()->Controls())
        if (c->InSelection()) out += (out.empty() ? L"" : L" ") + c->Name();
    return out.empty() ? L"(none)" : out;
}

}  // namespace

void Add_Design_Commands(Command_Table& t) {
    t.Add({L"design", L"design <form>", L"shows the form's designer window and gives it the focus", 1, 1,
           [](Session& s, const Args& a) {
               auto c = Dsg_Form(s, a[0]);
               c->Activate();
               s.Print(L"designer: " + c->Name() + L", selected: " + Dsg_Sel(*c));
           }});
    t.Add({L"pick", L"pick <control> [ctrl]", L"clicks a control in the designer in front (Ctrl-click with ctrl)", 1, 2,
           [](Session& s, const Args& a) {
               auto w = s.vbe->ActiveWindow();
               auto c = w && w->Type() == vbe::vbext_wt_Designer ? w->Component() : nullptr;
               if (!c) throw Usage_Error{L"no designer is in front (design <form>)"};
               const bool ctrl = a.Count() > 1 && a[1] == L"ctrl";
               if (a.Count() > 1 && !ctrl) throw Usage_Error{L"the second word can only be ctrl"};
               if (!c->Designer()->Controls().Index_Where(
                       [&](const std::shared_ptr<vbe::Control>& x) { return vbe::Same_Name(x->Name(), a[0]); }))
                   throw Usage_Error{L"no control \"" + a[0] + L"\" on " + c->Name()};
               vbe::sim::Pick_Control(*c, a[0], ctrl);
               s.Print(L"selected: " + Dsg_Sel(*c));
           }});
}

}  // namespace host
