// Copy and paste through the platform's clipboard. A copy leaves a fragment of this word processor
// (kept here, named on the clipboard by a format of its own) with its plain text beside it; a paste
// takes a fragment, else a bitmap, else rich text, else plain text.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/forms/Rich_Text.h"
#include "platform/office/Word_Impl.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace office::word {

namespace {

// The clipboard carries nothing but a number, written as decimal text; the fragment it stands for
// stays in this map. Copies add entries, and Reset_Clip clears them.
struct Clip_Store {
    std::map<long, Fragment> fragments;  // by the number the clipboard holds
    long next = 1;
};
Clip_Store c_;

// Assigning a fresh store empties the map and starts the numbering at 1 again in one step.
void Reset_Clip() { c_ = Clip_Store{}; }
vb::State_Reset clip_reg_(L"office::word::clipboard", &Reset_Clip);

// Windows gives the same number back for a name already registered, so asking again at each use
// needs no stored id.
win32::UINT Fragment_Format() { return win32::RegisterClipboardFormatA(L"Word Document Fragment"); }

// Holds the clipboard open for a scope. The destructor closes it on early returns as well, which
// Clipboard_Fragment relies on; copying is deleted because a second destructor would close it
// twice.
class Clip_Open {
public:
    explicit Clip_Open(win32::HWND owner) {
        // Raising from the constructor means the destructor does not run, so a clipboard that was
        // not opened is not closed.
        if (!win32::OpenClipboard(owner)) vb::Raise(Err_Command_Failed, L"The clipboard cannot be opened.");
    }
    ~Clip_Open() { win32::CloseClipboard(); }
    Clip_Open(const Clip_Open&) = delete;
    Clip_Open& operator=(const Clip_Open&) = delete;
};

// Needs the clipboard open and already emptied by the caller. Once SetClipboardData has accepted
// the block the system owns it, so it is not freed here.
void Put_Text(win32::UINT format, const std::wstring& t) {
    // One extra character holds the terminating null that Get_Text stops at: the token "12" takes
    // three wchar_t.
    win32::HGLOBAL h = win32::GlobalAlloc(win32::GMEM_MOVEABLE, (t.size() + 1) * sizeof(wchar_t));
    auto* p = static_cast<wchar_t*>(win32::GlobalLock(h));
    std::memcpy(p, t.c_str(), (t.size() + 1) * sizeof(wchar_t));
    win32::GlobalUnlock(h);
    win32::SetClipboardData(format, h);
}

// No value means the format is absent or gave no handle; a block that cannot be locked reads as
// empty text. The text is copied out before the unlock, and the handle stays the clipboard's.
std::optional<std::wstring> Get_Text(win32::UINT format) {
    if (!win32::IsClipboardFormatAvailable(format)) return std::nullopt;
    win32::HANDLE h = win32::GetClipboardData(format);
    if (!h) return std::nullopt;
    auto* p = static_cast<const wchar_t*>(win32::GlobalLock(h));
    std::wstring t = p ? std::wstring(p) : std::wstring();
    win32::GlobalUnlock(h);
    return t;
}

// The fragment's text as a plain-text reader expects it: CR LF paragraphs, TAB between cells.
std::wstring Plain_Text(const Fragment& f) {
    std::wstring t;
    for (const Pos& p : f.Items) {
        switch (p.Ch) {
            case Chr_Par:
            case Chr_Sect:
                t += L"\r\n";
                break;
            case Chr_Cell:
                t += L'\t';
                break;
            case Chr_Row:
                // Each cell has already added its TAB, so the one after the last cell is taken
                // off: cells a and b give "a TAB b TAB", then "a TAB b" and the line end.
                if (!t.empty() && t.back() == L'\t') t.pop_back();
                t += L"\r\n";
                break;
            case Chr_Pict:
                break;
            default:
                t += p.Ch;
        }
    }
    return t;
}

// A pixel counts as 1/96 inch, that is 0.75 point, so 96 pixels become 72 points. Bytes stays
// empty, which makes the file writer encode the pixels as PNG on saving.
Pos Picture_Pos(std::shared_ptr<const Char_Props> run, forms::Bitmap pixels) {
    auto pict = std::make_shared<Picture>();
    pict->Width = pixels.Width * 0.75;
    pict->Height = pixels.Height * 0.75;
    pict->Content_Type = L"image/png";
    // Moved last, because the width and height above are read from the same bitmap.
    pict->Pixels = std::move(pixels);
    auto m = std::make_shared<Mark>();
    m->Pict = pict;
    return Pos{Chr_Pict, std::move(run), m};
}

// The top byte is set, so no colour masked to 24 bits can equal it. Read_Rtf gets it as the
// default colour, and From_Rich turns it back into the automatic one.
constexpr forms::Color Auto_Color = 0xFF000000u;

Fragment From_Rich(const Story& s, long at, const std::wstring& rtf) {
    forms::Rich_Doc doc = forms::Read_Rtf(rtf, Auto_Color);
    // The formatting at the paste position is the base; the rich text overrides just the
    // properties set in the loop below.
    auto base = s.Run_At(at);
    Fragment f;
    std::shared_ptr<Mark> para;
    std::shared_ptr<const Char_Props> run;
    forms::Char_Fmt last{};
    bool have = false;
    for (size_t i = 0; i < doc.Text.size(); ++i) {
        wchar_t c = doc.Text[i];
        const forms::Char_Fmt& cf = doc.Fmt[i];
        // A new run starts where the format changes, and neighbours with equal formats share one
        // object. The flag is needed because the first character may equal the default value of
        // last.
        if (!have || !(cf == last)) {
            Char_Props p = *base;
            p.Color = cf.Color_ == Auto_Color ? wdColorAutomatic : static_cast<long>(cf.Color_ & 0xFFFFFF);
            p.Bold = cf.Bold;
            p.Italic = cf.Italic;
            p.Underline = cf.Underline ? 1 : 0;
            p.Strike = cf.Strike;
            // Font name and size belong to the rich text as a whole, so they are the same for its
            // runs; an empty name or zero size keeps the base's.
            if (!doc.Font_Name.empty()) p.Font = doc.Font_Name;
            if (doc.Font_Size > 0) p.Size = doc.Font_Size;
            run = std::make_shared<Char_Props>(p);
            last = cf;
            have = true;
        }
        if (c == L'\r' || c == L'\n') {
            // CR LF counts as one paragraph end: "a CR LF b" gives three positions.
            if (c == L'\r' && i + 1 < doc.Text.size() && doc.Text[i + 1] == L'\n') ++i;
            // The pasted paragraph marks share one Mark with the paragraph properties at the paste
            // position, built when the first line end turns up.
            if (!para) {
                para = std::make_shared<Mark>();
                para->Para = s.Para_Mark(at).Para;
            }
            f.Items.push_back(Pos{Chr_Par, run, para});
        } else if (c == forms::Picture_Char) {
            // Pictures are keyed by their index in the text; a picture character without an entry
            // adds no position.
            auto it = doc.Pictures.find(static_cast<long>(i));
            if (it != doc.Pictures.end()) f.Items.push_back(Picture_Pos(run, it->second));
        } else {
            f.Items.push_back(Pos{c, run, nullptr});
        }
    }
    return f;
}

}  // namespace

void Put_On_Clipboard(const Doc_Core& d, long start, long end) {
    Fragment f = Copy_Fragment(d.Body, start, end);
    // Adds the definitions of the paragraph and character styles in use, each id once, so that a
    // paste into another document can bring them along. An id the document does not define is
    // passed over.
    for (const Pos& p : f.Items) {
        std::vector<std::wstring> ids;
        if (p.Mk) ids.push_back(p.Mk->Para.Style);
        if (p.Run && !p.Run->Style.empty()) ids.push_back(p.Run->Style);
        for (const auto& id : ids) {
            bool have = std::any_of(f.Styles.begin(), f.Styles.end(), [&](const Style& s) { return s.Id == id; });
            if (have) continue;
            for (const Style& s : d.Styles)
                if (s.Id == id) f.Styles.push_back(s);
        }
    }
    long token = c_.next++;
    // The text must be taken before the fragment is moved into the store on the next line.
    std::wstring text = Plain_Text(f);
    c_.fragments[token] = std::move(f);
    Clip_Open open(d.Hwnd);
    // Emptying drops the earlier formats and makes this window the owner; it has to come before
    // the two formats are put.
    win32::EmptyClipboard();
    Put_Text(Fragment_Format(), std::to_wstring(token));
    Put_Text(win32::CF_UNICODETEXT, text);
}

std::optional<Fragment> Clipboard_Fragment(const Doc_Core& d, long at) {
    const Story& s = d.Body;
    Clip_Open open(d.Hwnd);
    if (auto token = Get_Text(Fragment_Format())) {
        // Text that is no number reads as 0, and numbering starts at 1, so it finds nothing and
        // the search goes on to the next format. The same holds for a number the store does not
        // have.
        auto it = c_.fragments.find(std::wcstol(token->c_str(), nullptr, 10));
        if (it != c_.fragments.end()) return it->second;
    }
    if (win32::IsClipboardFormatAvailable(win32::CF_BITMAP)) {
        win32::HBITMAP h = static_cast<win32::HBITMAP>(win32::GetClipboardData(win32::CF_BITMAP));
        win32::SIZE sz = win32::sim::Bitmap_Size(h);
        // A bitmap without area is passed over, and the text formats get their turn.
        if (sz.cx > 0 && sz.cy > 0) {
            forms::Bitmap b(sz.cx, sz.cy);
            std::vector<win32::COLORREF> px = win32::sim::Bitmap_Pixels(h);
            for (size_t i = 0; i < b.Pixels.size() && i < px.size(); ++i) b.Pixels[i] = px[i] & 0xFFFFFF;
            Fragment f;
            f.Items.push_back(Picture_Pos(s.Run_At(at), std::move(b)));
            return f;
        }
    }
    if (auto rtf = Get_Text(win32::CF_RTF())) return From_Rich(s, at, *rtf);
    if (auto text = Get_Text(win32::CF_UNICODETEXT)) {
        Fragment f;
        f.Items = Text_Items(s, at, *text, s.Run_At(at));
        return f;
    }
    return std::nullopt;
}

// Styles are matched by id, and a definition the document already has wins over the fragment's.
// The result is the position just after the inserted items, which Paste_At relies on.
long Paste_Fragment(Doc_Core& d, long at, const Fragment& f) {
    for (const Style& st : f.Styles) {
        bool have = std::any_of(d.Styles.begin(), d.Styles.end(), [&](const Style& x) { return x.Id == st.Id; });
        if (!have) d.Styles.push_back(st);
    }
    return Insert_Fragment(d.Body, at, f);
}

Span Paste_At(Doc_Core& d, long start, long end) {
    // The clipboard is read before the span is deleted: if it holds nothing usable the document
    // stays as it was, and the formatting at start is still there to be taken.
    std::optional<Fragment> f = Clipboard_Fragment(d, start);
    if (!f) vb::Raise(Err_Not_Available, L"This method or property is not available because the Clipboard is empty or not valid.");
    Delete_Span(d.Body, start, end);
    long after = Paste_Fragment(d, start, *f);
    Changed(d);
    // The start is counted back from the end: five items ending at 12 give the span 7 to 12.
    return Span{after - static_cast<long>(f->Items.size()), after};
}

}  // namespace office::word
