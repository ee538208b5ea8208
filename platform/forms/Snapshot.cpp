#include "platform/forms/Snapshot.h"

#include <cstdio>

#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"

namespace forms {

namespace {

std::wstring Hex_Color(Color c) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

std::wstring Quote(const std::wstring& s) {
    std::wstring out = L"\"";
    for (wchar_t c : s) {
        if (c == L'\r') out += L"\\r";
        else if (c == L'\n') out += L"\\n";
        else if (c == L'\t') out += L"\\t";
        else out += c;
    }
    return out + L"\"";
}

std::wstring Id(const Control& c) {
    std::wstring s = std::wstring(Kind_Name(c.Kind_Of())) + L" " + c.Name();
    if (c.In_Array()) s += L"(" + std::to_wstring(c.Index()) + L")";
    return s;
}

std::wstring Geometry(const Control& c) {
    return L" @" + std::to_wstring(To_Px(c.Left())) + L"," + std::to_wstring(To_Px(c.Top())) + L" " +
           std::to_wstring(To_Px(c.Width())) + L"x" + std::to_wstring(To_Px(c.Height()));
}

std::wstring Flags(const Control& c) {
    std::wstring f;
    if (!c.Visible()) f += L" hidden";
    if (!c.Enabled()) f += L" disabled";
    if (auto* b = dynamic_cast<const CommandButton*>(&c)) {
        if (b->Default()) f += L" default";
        if (b->Cancel()) f += L" cancel";
    }
    return f.empty() ? L"" : L" [" + f.substr(1) + L"]";
}

// The plain look: the document's text colour, no marks. Runs in it print without mark-up.
Char_Fmt Plain_Fmt(const Rich_Doc& d) {
    Char_Fmt plain;
    plain.Color_ = d.Base_Color;
    return plain;
}

std::wstring Runs(const Rich_Doc& d, const Char_Fmt& plain, long from, long to) {
    std::wstring out;
    long i = from;
    while (i < to) {
        const Char_Fmt f = d.Fmt[static_cast<size_t>(i)];
        long j = i;
        std::wstring text;
        while (j < to && d.Fmt[static_cast<size_t>(j)] == f) {
            wchar_t ch = d.Text[static_cast<size_t>(j)];
            text += ch == Picture_Char && d.Pictures.count(j) ? std::wstring(L"[pic]") : std::wstring(1, ch);
            ++j;
        }
        if (f == plain) {
            out += text;
        } else {
            std::wstring a;
            if (f.Color_ != plain.Color_) a += L" " + Hex_Color(f.Color_);
            if (f.Bold) a += L" b";
            if (f.Italic) a += L" i";
            if (f.Underline) a += L" u";
            if (f.Strike) a += L" s";
            out += L"{" + (a.empty() ? a : a.substr(1)) + L"|" + text + L"}";
        }
        i = j;
    }
    return out;
}

void Body(const Control& c, const std::wstring& pad, std::wstring& out) {
    if (auto* lb = dynamic_cast<const ListBox*>(&c)) {
        for (long i = 0; i < lb->ListCount(); ++i)
            out += pad + (lb->Selected(i) ? L"> " : L"| ") + lb->List(i) + L"\n";
    } else if (auto* cb = dynamic_cast<const ComboBox*>(&c)) {
        for (long i = 0; i < cb->ListCount(); ++i)
            out += pad + (cb->ListIndex() == i ? L"> " : L"| ") + cb->List(i) + L"\n";
    } else if (auto* lv = dynamic_cast<const ListView*>(&c)) {
        if (lv->ColumnHeaders().Count() > 0) {
            std::wstring h = pad + L"#";
            long k = 0;
            for (const ColumnHeader& col : lv->ColumnHeaders()) h += (k++ ? L" | " : L" ") + col.Text;
            out += h + L"\n";
        }
        for (const ListItem& it : lv->ListItems()) {
            std::wstring row = pad + (it.Selected() ? L"> " : L"  ");
            if (lv->Checkboxes()) row += it.Checked() ? L"[x] " : L"[ ] ";
            row += it.Text;
            long cols = std::max(lv->ColumnHeaders().Count(), it.ListSubItems().Count() + 1);
            for (long s = 1; s < cols; ++s)
                row += L" | " + (s <= it.ListSubItems().Count() ? it.ListSubItems().Item(s).Text : L"");
            out += row + L"\n";
        }
    } else if (auto* tv = dynamic_cast<const TreeView*>(&c)) {
        // A node whose words an earlier node shares says what a script presses to reach it.
        const std::vector<std::wstring> entries = sim::Node_Entries(*tv);
        size_t row = 0;
        for (Node* n : tv->Visible_Nodes()) {
            std::wstring mark = n->Children() == 0 ? L"  " : n->Expanded() ? L"- " : L"+ ";
            const std::wstring& entry = entries[row++];
            out += pad + std::wstring(static_cast<size_t>(n->Level()) * 2, L' ') + mark + n->Text +
                   (n->Selected() ? L" *" : L"") + (entry.empty() ? L"" : L"  [press: " + entry + L"]") + L"\n";
        }
    } else if (auto* sb = dynamic_cast<const StatusBar*>(&c)) {
        std::wstring line = pad + L"[";
        bool first = true;
        for (const Panel& p : sb->Panels()) {
            if (!p.Visible()) continue;
            line += (first ? L"" : L" | ") + p.Text();
            first = false;
        }
        out += line + L"]\n";
    } else if (auto* tb = dynamic_cast<const Toolbar*>(&c)) {
        std::wstring line = pad;
        for (const Button& b : tb->Buttons()) {
            if (!b.Visible) continue;
            if (b.Style == tbrSeparator) line += L"| ";
            else line += L"[" + (b.Key().empty() ? b.Caption : b.Key()) + (b.Value ? L"*" : L"") +
                         (b.Enabled ? L"" : L"-") + L"] ";
        }
        if (line.size() > pad.size()) out += line.substr(0, line.size() - 1) + L"\n";
    } else if (auto* rt = dynamic_cast<const RichTextBox*>(&c)) {
        std::wstring m = Rich_Markup(*rt);
        size_t at = 0;
        while (at < m.size()) {
            size_t e = m.find(L'\n', at);
            out += pad + L"| " + m.substr(at, e - at) + L"\n";
            if (e == std::wstring::npos) break;
            at = e + 1;
        }
    }
}

std::wstring Head(const Control& c) {
    std::wstring s = Id(c);
    if (auto* l = dynamic_cast<const Label*>(&c)) s += L" " + Quote(l->Caption());
    else if (auto* b = dynamic_cast<const CommandButton*>(&c)) s += L" " + Quote(b->Caption());
    else if (auto* k = dynamic_cast<const CheckBox*>(&c))
        s += std::wstring(k->Value() == 1 ? L" [x] " : k->Value() == 2 ? L" [-] " : L" [ ] ") + Quote(k->Caption());
    else if (auto* o = dynamic_cast<const OptionButton*>(&c)) s += std::wstring(o->Value() ? L" (o) " : L" ( ) ") + Quote(o->Caption());
    else if (auto* fr = dynamic_cast<const Frame*>(&c)) s += L" " + Quote(fr->Caption());
    else if (auto* t = dynamic_cast<const TextBox*>(&c)) s += L" " + Quote(t->Text());
    else if (auto* cb = dynamic_cast<const ComboBox*>(&c)) s += L" " + Quote(cb->Text());
    else if (auto* r = dynamic_cast<const Range_Control*>(&c))
        s += L" " + std::to_wstring(r->Min()) + L".." + std::to_wstring(r->Max()) + L" = " + std::to_wstring(r->Value());
    else if (auto* m = dynamic_cast<const Menu*>(&c)) s += L" " + Quote(m->Caption()) + (m->Checked() ? L" [checked]" : L"");
    else if (auto* ts = dynamic_cast<const TabStrip*>(&c)) s += L" tab " + std::to_wstring(ts->Value());
    bool placed = c.Kind_Of() != Kind::Timer && c.Kind_Of() != Kind::Menu && c.Kind_Of() != Kind::ImageList;
    return s + (placed ? Geometry(c) : L"") + Flags(c);
}

void Tree(const Form& f, const Control* container, const std::wstring& pad, std::wstring& out) {
    for (auto& p : f.All_Controls()) {
        const Control& c = *p;
        if (c.Kind_Of() == Kind::Menu) continue;
        if (c.Container() != container) continue;
        out += pad + Head(c) + L"\n";
        Body(c, pad + L"  ", out);
        Tree(f, &c, pad + L"  ", out);
    }
}

void Menus(const Form& f, const Menu* parent, const std::wstring& pad, std::wstring& out) {
    for (auto& p : f.All_Controls()) {
        auto* m = dynamic_cast<const Menu*>(p.get());
        if (!m || m->Parent_Menu() != parent) continue;
        out += pad + Head(*m) + L"\n";
        Menus(f, m, pad + L"  ", out);
    }
}

}  // namespace

std::wstring Rich_Markup(const RichTextBox& r) {
    const Rich_Doc& d = r.Doc();
    const Char_Fmt plain = Plain_Fmt(d);
    std::wstring out;
    for (size_t p = 0; p < d.Paras.size(); ++p) {
        long from = d.Paras[p].Start;
        long to = p + 1 < d.Paras.size() ? d.Paras[p + 1].Start - 2 : static_cast<long>(d.Text.size());
        if (p + 1 == d.Paras.size() && from >= to && p > 0) break;  // the empty end after the last break
        if (p) out += L"\n";
        out += Runs(d, plain, from, std::max(from, to));
    }
    return out;
}

std::wstring Snapshot(const Control& c) {
    if (auto* f = dynamic_cast<const Form*>(&c)) return Snapshot(*f);
    std::wstring out = Head(c) + L"\n";
    Body(c, L"  ", out);
    Tree(c.Parent(), &c, L"  ", out);
    return out;
}

std::wstring Snapshot(const Form& f) {
    std::wstring flags;
    if (f.Visible()) flags += L" visible";
    if (Active_Form() == &f) flags += L" active";
    if (f.WindowState() == vbMinimized) flags += L" minimized";
    if (f.WindowState() == vbMaximized) flags += L" maximized";
    if (!f.Loaded()) flags += L" unloaded";
    std::wstring out = L"Form " + f.Name() + L" " + Quote(f.Caption()) + L" " + std::to_wstring(To_Px(f.Width())) +
                       L"x" + std::to_wstring(To_Px(f.Height())) + L" px" +
                       (flags.empty() ? L"" : L" [" + flags.substr(1) + L"]") + L"\n";
    Menus(f, nullptr, L"  ", out);
    Tree(f, nullptr, L"  ", out);
    return out;
}

}  // namespace forms
