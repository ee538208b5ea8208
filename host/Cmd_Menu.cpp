// choose: a person's choice in a pop-up menu the add-in opens.
#include "host/Session.h"
#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Timer_Menu.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// The entries of a menu as a person sees them: "コピー(&C)", a sub-menu's as "表示/ツリー", a disabled
// one behind "(disabled)", a checked one behind "(checked)".
void List_Entries(const forms::Menu& menu, const std::wstring& above, std::wstring& out) {
    for (const forms::Menu* m : menu.Items()) {
        if (!m->Visible() || m->Is_Separator()) continue;
        const std::wstring cap = above + m->Caption();
        if (!m->Items().empty()) {
            List_Entries(*m, cap + L"/", out);
            continue;
        }
        out += (out.empty() ? L"" : L" | ") + cap + (m->Enabled() ? L"" : L" (disabled)") + (m->Checked() ? L" (checked)" : L"");
    }
}

// An entry of an open menu named in a `choose` or `press` line: a caption (its accelerator marks may be
// left out; a sub-menu's entry as listed, "表示/ツリー", or alone) or a name with its index "FMn_Copy(1)".
forms::Menu* Entry_Named(forms::Menu& menu, const std::wstring& named) {
    if (forms::Menu* m = forms::Find_Menu_Item(menu, named)) return m;
    const size_t slash = named.rfind(L'/');
    const std::wstring what = slash == std::wstring::npos ? named : named.substr(slash + 1);
    if (forms::Menu* m = forms::Find_Menu_Item(menu, what)) return m;
    const size_t open = what.find(L'(');
    if (open == std::wstring::npos || what.back() != L')') return nullptr;
    const std::wstring index = what.substr(open + 1, what.size() - open - 2);
    if (index.empty() || index.size() > 6 || index.find_first_not_of(L"0123456789") != std::wstring::npos) return nullptr;
    return forms::Find_Menu_Item(menu, what.substr(0, open), std::stoi(index));
}

// The entry a line chooses in the open menu of form f: `choose <entry>`, or `press <form>.<entry>`
// naming an item of that menu. Empty when the line is another command.
std::wstring Chosen_Entry(const std::wstring& line, const forms::Form& f) {
    Args a;
    try {
        a = Parse_Args(line);
    } catch (const Usage_Error&) {
        return {};
    }
    if (a.Count() < 2) return {};
    const std::wstring verb = vb::LCase(a[0]);
    if (verb == L"choose") {
        std::wstring what = a[1];
        for (size_t i = 2; i < a.Count(); ++i) what += L" " + a[i];
        return what;
    }
    const std::wstring prefix = f.Name() + L".";
    if (verb == L"press" && a.Count() == 2 && vb::LCase(a[1].substr(0, prefix.size())) == vb::LCase(prefix))
        return a[1].substr(prefix.size());
    return {};
}

forms::Menu* Answer_Popup(Session& s, forms::Form& f, forms::Menu& menu) {
    std::wstring entries;
    List_Entries(menu, L"", entries);
    s.Print(L"menu: " + forms::sim::Full_Name(menu) + L": " + entries);
    std::wstring line;
    if (!s.Next_Line(line)) {
        s.Print(L"menu closed without a choice");
        return nullptr;
    }
    // "expect error choose ..." shows a refused choice on purpose, as `expect error` does a command.
    std::wstring body = vb::Trim(line);
    const bool expected = vb::LCase(body).rfind(L"expect error ", 0) == 0;
    if (expected) body = vb::Trim(body.substr(13));
    const std::wstring what = Chosen_Entry(body, f);
    forms::Menu* item = what.empty() ? nullptr : Entry_Named(menu, what);
    if (what.empty() || (!item && vb::LCase(body).rfind(L"press", 0) == 0)) {
        // Another command: the menu closes, as when a person clicks elsewhere, and the line runs then.
        s.lines_back.push_front(line);
        s.Print(L"menu closed without a choice");
        return nullptr;
    }
    s.Echo_Line(line);
    std::wstring refused;
    if (!item) refused = L"the menu " + forms::sim::Full_Name(menu) + L" has no entry \"" + what + L"\"; it closed";
    else if (!item->Enabled()) refused = L"\"" + item->Caption() + L"\" is disabled in the menu " + forms::sim::Full_Name(menu) + L"; it closed";
    if (!refused.empty()) {
        const long before = s.errors;
        s.Print(L"error: " + refused);
        if (expected) s.errors = before;
        return nullptr;
    }
    if (expected) s.Print(L"error: the command did not fail");
    s.Print(L"chose " + item->Caption());
    return item;
}

void Choose(Session&, const Args&) {
    throw Usage_Error{L"no pop-up menu is open: choose follows, on the next line, the press that opens one"};
}

}  // namespace

void Install_Popup_Answer(Session& s) {
    forms::Set_Popup_Answer([&s](forms::Form& f, forms::Menu& menu) { return Answer_Popup(s, f, menu); });
}

void Add_Menu_Commands(Command_Table& t) {
    t.Add({L"choose", L"choose <entry>",
           L"chooses an entry (its caption, or name(index)) in the pop-up menu the command before opened", 1, 99, Choose});
}

}  // namespace host
