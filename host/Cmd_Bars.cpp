// bars, click: the editor's command bars as a person sees and uses them.
#include "host/Session.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// Walks the bar depth first: a pop-up's own bar is printed right under its caption, before the
// next control of the outer bar. Each level adds two blanks, so depth 0 starts at column 3 and
// depth 1 at column 5. Hidden and disabled controls are listed as well, told apart only by their
// flags.
void Print_Bar(Session& s, const vbe::CommandBar& bar, int depth) {
    for (const auto& c : vbe::sim::Items(bar)) {
        std::wstring flags;
        if (!c->Visible()) flags += L" hidden";
        if (!c->Enabled()) flags += L" disabled";
        if (c->State() == vbe::msoButtonDown) flags += L" pressed";
        if (!c->Tag().empty()) flags += L" tag=" + c->Tag();
        // The group line belongs to the control that follows it, so it goes out first and at the
        // same indent, even when that control is itself hidden.
        if (c->BeginGroup()) s.Print(std::wstring(static_cast<size_t>(depth) * 2 + 2, L' ') + L"----");
        s.Print(std::wstring(static_cast<size_t>(depth) * 2 + 2, L' ') + c->Caption() +
                (c->Type() == vbe::msoControlPopup ? L" >" : L"") + flags);
        if (c->Type() == vbe::msoControlPopup) Print_Bar(s, *c->CommandBar(), depth + 1);
    }
}

}  // namespace

void Add_Bar_Commands(Command_Table& t) {
    t.Add({L"bars", L"bars [bar]", L"lists the command bars, or the controls of one", 0, 1, [](Session& s, const Args& a) {
               auto bars = s.vbe->CommandBars();
               if (a.Count() == 0) {
                   // The pop-up mark takes precedence: such a bar is never marked hidden, whatever
                   // its Visible says.
                   for (const auto& b : *bars)
                       s.Print(L"  " + b->Name() + (b->Type() == vbe::msoBarTypePopup ? L" (pop-up)" : b->Visible() ? L"" : L" (hidden)") +
                               (b->Enabled() ? L"" : L" disabled") + L", " + std::to_wstring(vbe::sim::Items(*b).Count()) + L" controls");
                   return;
               }
               auto bar = bars->Find(a[0]);
               if (!bar) throw Usage_Error{L"no command bar \"" + a[0] + L"\""};
               s.Print(bar->Name());
               Print_Bar(s, *bar, 0);
           }});
    t.Add({L"click", L"click <bar/caption[/caption...]>", L"clicks a menu or toolbar control (the (&X) marks may be left out)", 1, 1,
           [](Session& s, const Args& a) {
               auto c = s.vbe->CommandBars()->Find_Path(a[0]);
               if (!c) throw Usage_Error{L"no control \"" + a[0] + L"\""};
               // A control that is both hidden and disabled is reported as hidden.
               if (!c->Visible() || !c->Enabled())
                   throw Usage_Error{L"\"" + c->Caption() + L"\" is " + (c->Visible() ? L"disabled" : L"hidden")};
               // A whole bar switched off (the code window's context menu until a right press in the
               // window) disables every control on it and on its sub-menus.
               for (auto bar = c->Parent(); bar; bar = bar->Parent_Control() ? bar->Parent_Control()->Parent() : nullptr)
                   if (!bar->Enabled())
                       throw Usage_Error{L"\"" + c->Caption() + L"\" is disabled: the bar \"" + bar->Name() + L"\" is disabled" +
                                         (bar->Name() == L"Code Window"
                                              ? L" until a right press in the code window enables it (mouse down <x> <y> right, mouse up <x> <y> right)"
                                              : L"")};
               // Tested after the hidden and disabled checks, so a disabled menu is reported as
               // disabled and not as a menu to open.
               if (c->Type() == vbe::msoControlPopup) throw Usage_Error{L"\"" + c->Caption() + L"\" opens a menu; click one of its controls"};
               // The log's length before the click marks where this click's entries start: with 5
               // entries before and 7 after, entries 5 and 6 are printed and older clicks stay
               // out.
               size_t log = s.vbe->Command_Log().size();
               // Has to be created before Execute, with Tell called after it, so that the two
               // enclose the click.
               Screen_Watch watch(s);
               c->Execute();
               std::wstring done = L"clicked " + c->Caption();
               for (size_t i = log; i < s.vbe->Command_Log().size(); ++i) done += L" [" + s.vbe->Command_Log()[i] + L"]";
               s.Print(done);
               // Asked only after Execute, since it is the click that may bring up a pop-up.
               std::wstring popup = s.vbe->CommandBars()->Take_Popup();
               if (!popup.empty()) s.Print(L"pop-up shown: " + popup);
               watch.Tell();
           }});
}

}  // namespace host
