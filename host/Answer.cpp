// What stands for the person at the screen while a script runs: boxes and modal forms of the add-in
// are printed and take their default button.
#include <algorithm>

#include "host/Session.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Dlg.h"

namespace host {

namespace {

// A modal form of the add-in with nobody at the screen: its text is printed and its default button
// pressed, as a person pressing Enter would (the button marked Default, else the one with the focus,
// else the first in tab order). A form that stays up after a few answers is left to fail.
class Form_Answer {
public:
    explicit Form_Answer(Session& s) : s_(s) {}
    bool operator()(forms::Form& f) {
        if (&f != last_) tries_ = 0;
        last_ = &f;
        if (++tries_ > 3) return false;
        forms::CommandButton* press = nullptr;
        std::vector<forms::CommandButton*> buttons;
        std::vector<std::wstring> button_caps;
        for (long i = 0; i < f.Controls_Count(); ++i)
            if (auto* b = dynamic_cast<forms::CommandButton*>(&f.Controls(i))) {
                button_caps.push_back(b->Caption());
                if (!b->Visible() || !b->Enabled()) continue;
                buttons.push_back(b);
                if (b->Default()) press = b;
            }
        // The labels' text, leaving out the labels that give the buttons their look.
        std::wstring text;
        for (long i = 0; i < f.Controls_Count(); ++i) {
            auto* l = dynamic_cast<forms::Label*>(&f.Controls(i));
            if (!l || !l->Visible() || l->Caption().empty()) continue;
            if (std::find(button_caps.begin(), button_caps.end(), l->Caption()) != button_caps.end()) continue;
            text += (text.empty() ? L"" : L" / ") + l->Caption();
        }
        if (!press) press = dynamic_cast<forms::CommandButton*>(f.ActiveControl());
        if (!press || !press->Visible() || !press->Enabled()) {
            press = nullptr;
            for (auto* b : buttons)
                if (!press || b->TabIndex() < press->TabIndex()) press = b;
        }
        if (!press) return false;
        s_.Print(L"form: " + f.Name() + L" \"" + f.Caption() + L"\" \"" + text + L"\" -> " + press->Caption());
        press->Raise_Event(L"Click");
        return true;
    }

private:
    Session& s_;
    forms::Form* last_ = nullptr;
    int tries_ = 0;
};

}  // namespace

void Answer_As_Enter(Session& s) {
    // A box the add-in shows is printed and takes its default button, as a person pressing Enter would.
    win32::sim::Set_Unanswered_Handler([&s](const std::wstring& what) { s.Print(L"box: " + what); });
    forms::Set_Modal_Answer(Form_Answer(s));
}

}  // namespace host
