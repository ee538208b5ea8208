// answer, in: what a person at the screen answers to the boxes, message windows and dialogs to come,
// and does in a form when it comes up; the answerer that plays them and, with nothing queued, presses
// a modal form's default button as a person pressing Enter would.
#include <algorithm>
#include <cwctype>

#include "host/Session.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// A caption without its access key: "いいえ(&N)" and "&No" read "いいえ" and "No".
std::wstring Bare(std::wstring c) {
    const size_t n = c.size();
    if (n >= 4 && c[n - 1] == L')' && c[n - 4] == L'(' && c[n - 3] == L'&') c.erase(n - 4);
    c.erase(std::remove(c.begin(), c.end(), L'&'), c.end());
    return vb::Trim(c);
}

struct Button_Word {
    const wchar_t* word;
    const wchar_t* caption;  // as the Japanese system captions the button
    int id;                  // the message box's button
};
constexpr Button_Word Button_Words[] = {
    {L"yes", L"はい", win32::IDYES},         {L"no", L"いいえ", win32::IDNO},        {L"ok", L"OK", win32::IDOK},
    {L"cancel", L"キャンセル", win32::IDCANCEL}, {L"abort", L"中止", win32::IDABORT}, {L"retry", L"再試行", win32::IDRETRY},
    {L"ignore", L"無視", win32::IDIGNORE},
};

// Whether the answer names the button: its caption with or without the access key, or the word for it.
bool Is_Button(const std::wstring& caption, const std::wstring& answer) {
    const std::wstring c = Bare(caption), a = Bare(answer);
    if (vb::Eq_Txt(c, a)) return true;
    for (const auto& w : Button_Words)
        if (vb::Eq_Txt(a, w.word) && (vb::Eq_Txt(c, w.caption) || vb::Eq_Txt(c, w.word))) return true;
    return false;
}

// The message box button the answer names; 0 for none.
int Box_Button(const std::wstring& answer) {
    for (const auto& w : Button_Words)
        if (Is_Button(w.caption, answer)) return w.id;
    return 0;
}

// "RRGGBB" as the platform's colour value (red in the low byte); -1 when it is no such text.
long Colour_Of(const std::wstring& hex) {
    if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](wchar_t c) { return std::iswxdigit(c); })) return -1;
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return static_cast<long>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// A path as the add-in sees it: a path of this system becomes its Windows form (Z:\...).
std::wstring Add_In_Path(const std::wstring& path) {
    return !path.empty() && path[0] == L'/' ? vb::Win_Path(vb::To_Utf8(path)) : path;
}

// A message box or common dialog with no answer in the platform's queue: the script's next answer
// goes to it when it is of its kind; an answer of another kind is told and dropped.
void Answer_Box(Session& s, win32::sim::Dlg kind, const std::wstring& what) {
    using win32::sim::Dlg;
    if (s.answers.empty()) return;
    const Queued_Answer a = s.answers.front();
    s.answers.pop_front();
    const Queued_Answer::Kind wanted = kind == Dlg::Message_Box ? Queued_Answer::Button
                                       : kind == Dlg::Color      ? Queued_Answer::Colour
                                       : kind == Dlg::Folder     ? Queued_Answer::Folder
                                       : kind == Dlg::Font       ? Queued_Answer::Font
                                                                 : Queued_Answer::File;
    if (a.kind != wanted) {
        s.Print(L"box: the answer \"" + a.text + L"\" does not fit the box shown: " + what);
        return;
    }
    s.Print(L"box: " + what + L" -> " + a.text);
    switch (a.kind) {
        case Queued_Answer::Button:
            if (const int id = Box_Button(a.text)) win32::sim::Answer_Message_Box(id);
            else s.Print(L"box: no button \"" + a.text + L"\"");
            break;
        case Queued_Answer::Colour: win32::sim::Answer_Color(static_cast<win32::COLORREF>(Colour_Of(a.text))); break;
        case Queued_Answer::Folder: win32::sim::Answer_Folder(Add_In_Path(a.text)); break;
        case Queued_Answer::File: win32::sim::Answer_File(Add_In_Path(a.text)); break;
        case Queued_Answer::Font: {
            // "<face> <points>": the dialog answers a height in pixels at 96 dots per inch.
            const size_t blank = a.text.rfind(L' ');
            win32::LOGFONTA lf;
            lf.lfFaceName = a.text.substr(0, blank);
            lf.lfHeight = -static_cast<win32::LONG>(vb::Round_Bank(vb::Val(a.text.substr(blank + 1)) / 0.75));
            win32::sim::Answer_Font(lf);
            break;
        }
    }
}

// The button Enter presses among the usable ones: the one marked Default, else the one with the
// focus, else the first in tab order.
forms::CommandButton* Default_Button(const forms::Form& f, const std::vector<forms::CommandButton*>& usable) {
    for (auto* b : usable)
        if (b->Default()) return b;
    auto* active = dynamic_cast<forms::CommandButton*>(f.ActiveControl());
    if (std::find(usable.begin(), usable.end(), active) != usable.end()) return active;
    forms::CommandButton* first = nullptr;
    for (auto* b : usable)
        if (!first || b->TabIndex() < first->TabIndex()) first = b;
    return first;
}

// A modal form of the add-in with no input left. The lines queued for it are played first, one at a
// time; then the script's next answer when it names a button, else the default button. A showing that stays up
// after three such presses is closed from its title bar (left to fail when it will not close); the count
// starts again at each showing. A press may show
// another modal form above it (a message saying why the press did nothing): the presses are counted
// per showing along the stack of open modal forms, so that two forms answering each other end too.
class Form_Answer {
public:
    explicit Form_Answer(Session& s) : s_(s) {}
    bool operator()(forms::Form& f) {
        // The showing is counted before anything answers it: a queued line may show a message whose
        // own answer must not take the count of this showing along.
        Tries(f);
        if (Play_Line(f)) return true;
        if (Goes_By_Itself(f)) {
            // A notice is read, not answered: it is told once, by its text, and then left to its
            // timer, which the clock runs to as a person watching it fade waits.
            if (int& told = Tries(f); told == 0) {
                told = 1;
                s_.Take_Shots();
                s_.Print(L"notice: " + Labels_Text(f, {}));
                s_.notice = f.Name();
                s_.notice_since = win32::GetTickCount();
            }
            return false;
        }
        if (const int tries = ++Tries(f); tries > 3) {
            // Given up: the window is closed as from its title bar, so that it does not stay shown
            // over what the script does next; one that refuses to close is left to fail.
            if (tries > 4) return false;
            s_.Print(L"form: " + f.Name() + L" given up after three presses: closed");
            f.Close_By_User();
            return true;
        }
        s_.Take_Shots();  // a modal window is written before it is answered
        std::vector<forms::CommandButton*> buttons;
        std::vector<std::wstring> button_caps;
        for (long i = 0; i < f.Controls_Count(); ++i)
            if (auto* b = dynamic_cast<forms::CommandButton*>(&f.Controls(i))) {
                button_caps.push_back(b->Caption());
                if (b->Visible() && b->Enabled()) buttons.push_back(b);
            }
        const std::wstring text = Labels_Text(f, button_caps);
        forms::CommandButton* press = nullptr;
        if (!s_.answers.empty() && s_.answers.front().kind == Queued_Answer::Button) {
            const std::wstring answer = s_.answers.front().text;
            s_.answers.pop_front();
            for (auto* b : buttons)
                if (!press && Is_Button(b->Caption(), answer)) press = b;
            if (!press) s_.Print(L"form: " + f.Name() + L" has no button \"" + answer + L"\"");
        }
        if (!press) press = Default_Button(f, buttons);
        if (!press) return false;
        s_.Print(L"form: " + f.Name() + L" \"" + f.Caption() + L"\" \"" + text + L"\" -> " + press->Caption());
        press->Raise_Event(L"Click");
        return true;
    }

private:
    // The labels' text, leaving out the labels that give the buttons their look.
    static std::wstring Labels_Text(const forms::Form& f, const std::vector<std::wstring>& button_caps) {
        std::wstring text;
        for (long i = 0; i < f.Controls_Count(); ++i) {
            auto* l = dynamic_cast<forms::Label*>(&f.Controls(i));
            if (!l || !l->Shown() || l->Caption().empty()) continue;
            if (std::find(button_caps.begin(), button_caps.end(), l->Caption()) != button_caps.end()) continue;
            text += (text.empty() ? L"" : L" / ") + l->Caption();
        }
        return text;
    }

    // A form with no button a person could press and a timer running closes by itself (the
    // add-in's fading notice).
    static bool Goes_By_Itself(const forms::Form& f) {
        bool timer = false;
        for (long i = 0; i < f.Controls_Count(); ++i) {
            const forms::Control& c = f.Controls(i);
            if (auto* b = dynamic_cast<const forms::CommandButton*>(&c); b && b->Visible() && b->Enabled()) return false;
            if (dynamic_cast<const forms::Timer*>(&c) && c.Enabled()) timer = true;
        }
        return timer;
    }

    bool Play_Line(forms::Form& f) {
        auto it = std::find_if(s_.form_lines.begin(), s_.form_lines.end(),
                               [&](const Form_Line& l) { return vb::Eq_Txt(l.form, f.Name()); });
        if (it == s_.form_lines.end()) return false;
        const std::wstring line = it->line;
        s_.form_lines.erase(it);
        s_.Print(L"in " + f.Name() + L": " + line);
        s_.Run_Line(line);
        return true;
    }

    // The presses of f's showing. Modal forms nest: when f is answered, the forms shown above it have
    // closed, and their counts go. An entry of an earlier showing of f has closed too, and only it
    // goes: the entries after it may be showings still open below f.
    int& Tries(const forms::Form& f) {
        auto it = std::find_if(open_.begin(), open_.end(),
                               [&](const Showing& o) { return o.form == &f && o.showing == f.Showings(); });
        if (it != open_.end()) {
            open_.erase(it + 1, open_.end());
        } else {
            std::erase_if(open_, [&](const Showing& o) { return o.form == &f; });
            open_.push_back(Showing{&f, f.Showings(), 0});
        }
        return open_.back().tries;
    }

    struct Showing {
        const forms::Form* form;
        unsigned long showing;
        int tries;
    };
    Session& s_;
    std::vector<Showing> open_;  // the modal forms answered, outermost first
};

void Queue_Answer(Session& s, const Args& a) {
    const std::wstring kind = vb::LCase(a[0]);
    Queued_Answer q;
    if (kind == L"colour" || kind == L"color" || kind == L"folder" || kind == L"file") {
        if (a.Count() != 2) throw Usage_Error{L"usage: answer " + kind + (kind == L"folder" || kind == L"file" ? L" <path>" : L" <RRGGBB>")};
        q.kind = kind == L"folder" ? Queued_Answer::Folder : kind == L"file" ? Queued_Answer::File : Queued_Answer::Colour;
        q.text = a[1];
        if (q.kind == Queued_Answer::Colour && Colour_Of(q.text) < 0) throw Usage_Error{L"a colour is six hex digits RRGGBB"};
    } else if (kind == L"font") {
        if (a.Count() != 3 || !vb::IsNumeric(a[2]) || vb::Val(a[2]) < 1 || vb::Val(a[2]) > 409)
            throw Usage_Error{L"usage: answer font <face> <points> (quote a face with blanks)"};
        q.kind = Queued_Answer::Font;
        q.text = a[1] + L" " + a[2];
    } else {
        if (a.Count() != 1) throw Usage_Error{L"usage: answer <button caption>|yes|no|ok|cancel (quote a caption with blanks)"};
        q.text = a[0];
    }
    s.answers.push_back(q);
    s.Print(L"the next box is answered: " + (q.kind == Queued_Answer::Button ? std::wstring() : kind + L" ") + q.text);
}

void Queue_Form_Line(Session& s, const Args& a) {
    const size_t colon = a.rest.find(L':');
    if (colon == std::wstring::npos) throw Usage_Error{L"usage: in <form>: press|type|key|shot|tool ..."};
    Form_Line l;
    l.form = vb::Trim(a.rest.substr(0, colon));
    l.line = vb::Trim(a.rest.substr(colon + 1));
    // The verb alone decides: a typed text is taken whole by `type` and need not split into words.
    const std::wstring verb = vb::LCase(l.line.substr(0, l.line.find_first_of(L" \t")));
    if (l.form.empty() || l.form.find(L' ') != std::wstring::npos ||
        (verb != L"press" && verb != L"type" && verb != L"key" && verb != L"shot" && verb != L"tool"))
        throw Usage_Error{L"usage: in <form>: press|type|key|shot|tool ..."};
    const Args words = verb == L"press" ? Parse_Args(l.line) : Args{};
    const size_t named = words.Count() > 2 && vb::LCase(words[1]) == L"right" ? 2 : 1;  // "press right FLv_X"
    if (verb == L"press" && words.Count() > named && words[named].find(L'.') == std::wstring::npos) {
        // "press FBt_Jump" in the form's line names the form's own control.
        const size_t at = l.line.find(words[named], 5 + (named == 2 ? 6 : 0));
        l.line.insert(at, l.form + L".");
    }
    if (const forms::Form* f = forms::Find_Instance(l.form)) {
        l.object = f;
        l.showings = f->Showings();
    }
    s.form_lines.push_back(l);
    s.Print(L"queued for the next showing of " + l.form + L": " + l.line);
}

}  // namespace

void Session::Play_Form_Lines() {
    for (size_t i = 0; i < form_lines.size();) {
        const Form_Line l = form_lines[i];
        forms::Form* f = forms::Find_Instance(l.form);
        if (!f || !f->Loaded() || !f->Visible() || f->Is_Modal() || (f == l.object && f->Showings() <= l.showings)) {
            ++i;
            continue;
        }
        form_lines.erase(form_lines.begin() + static_cast<long>(i));
        Print(L"in " + l.form + L": " + l.line);
        Run_Line(l.line);
        i = 0;  // the line may have shown or closed a form
    }
}

void Session::Tell_Notice_Gone() {
    if (notice.empty()) return;
    const forms::Form* f = forms::Find_Instance(notice);
    if (f && f->Loaded() && f->Visible()) return;
    Print(L"the notice faded after " + std::to_wstring(win32::GetTickCount() - notice_since) + L" ms");
    notice.clear();
}

void Install_Answerer(Session& s) {
    win32::sim::Set_Unanswered_Handler([&s](const std::wstring& what) { s.Print(L"box: " + what); });
    win32::sim::Set_Answer_Source([&s](win32::sim::Dlg kind, const std::wstring& what) { Answer_Box(s, kind, what); });
    forms::Set_Modal_Answer(Form_Answer(s));
    Install_Popup_Answer(s);
}

void Add_Answer_Commands(Command_Table& t) {
    t.Add({L"answer", L"answer <button>|colour <RRGGBB>|folder <path>|file <path>|font <face> <points>",
           L"queues the answer to the next message box, message window or dialog (button: its caption, yes, no, ok, cancel)",
           1, 3, Queue_Answer});
    t.Add({L"in", L"in <form>: press|type|key|shot|tool ...",
           L"queues a line for the form's next showing, played before its default button (tool <form> prints the modal window)", 1, 1,
           Queue_Form_Line, true});
}

}  // namespace host
