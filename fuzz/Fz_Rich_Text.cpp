// Rich text: the reader on any RTF, and the writer on any document. Input: one mode byte, then UTF-8.
// Mode 0 reads the text as RTF; otherwise a document is built from it (CR LF ends a paragraph, each
// paragraph takes a spacing from the mode byte and the text's length, each character a look from its
// code). Either way the document, written and read back, keeps its characters, their looks and the
// spacing of every paragraph.
#include "fuzz/Fuzz.h"
#include "platform/forms/Rich_Text.h"
#include "runtime/Code_Page.h"

namespace qf {

namespace {

void Chk_Same(const forms::Rich_Doc& a, const forms::Rich_Doc& b, const std::wstring& rtf) {
    Check(b.Text == a.Text, "text changed: " + Show(a.Text) + " / " + Show(b.Text) + "\n" + Show(rtf));
    Check(b.Fmt.size() == b.Text.size(), "a character without its look");
    for (size_t i = 0; i < a.Text.size(); ++i) {
        const forms::Char_Fmt &f = a.Fmt[i], &g = b.Fmt[i];
        Check(f.Bold == g.Bold && f.Italic == g.Italic && f.Underline == g.Underline && f.Strike == g.Strike,
              "look changed at " + std::to_string(i));
        // Colours of the table are RGB: a system colour is the box's own business.
        if ((f.Color_ >> 24) == 0) Check(f.Color_ == g.Color_, "colour changed at " + std::to_string(i));
    }
    Check(b.Paras.size() == a.Paras.size(), "paragraphs " + std::to_string(a.Paras.size()) + " became " +
                                                std::to_string(b.Paras.size()) + "\n" + Show(rtf));
    for (size_t i = 0; i < a.Paras.size(); ++i) {
        const forms::Rich_Para &p = a.Paras[i], &q = b.Paras[i];
        Check(p.Start == q.Start && p.Space == q.Space && (p.Space == 0 || p.Mult == q.Mult),
              "paragraph " + std::to_string(i) + " changed\n" + Show(rtf));
    }
    Check(b.Pictures.size() == a.Pictures.size(), "pictures lost");
}

forms::Rich_Doc Build(std::wstring_view text, unsigned seed) {
    forms::Rich_Doc d;
    d.Text = text;
    d.Paras.push_back({0, static_cast<long>(seed) * 20 - 2000, (seed & 1) != 0});
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned k = static_cast<unsigned>(text[i]);
        forms::Char_Fmt f;
        f.Bold = k & 1;
        f.Italic = k & 2;
        f.Underline = k & 4;
        f.Strike = k & 8;
        f.Color_ = (k & 16) ? 0x0000FF : 0;
        // A paragraph end is one mark: its LF looks as its CR does.
        const bool end = k == L'\n' && i > 0 && text[i - 1] == L'\r';
        d.Fmt.push_back(end ? d.Fmt.back() : f);
        if (end) {
            const long sp = static_cast<long>((k * 31 + i * seed) % 7) * 120 - 240;
            d.Paras.push_back({static_cast<long>(i) + 1, sp, (i & 1) != 0});
        }
    }
    return d;
}

}  // namespace

void Fz_Rich_Text(std::string_view data) {
    if (data.empty()) return;
    const unsigned mode = static_cast<unsigned char>(data[0]);
    const std::wstring text = vb::From_Utf8(data.substr(1));
    forms::Rich_Doc doc = mode == 0 ? forms::Read_Rtf(text) : Build(text, mode);
    Check(doc.Fmt.size() == doc.Text.size(), "the reader left a character without its look");
    Check(!doc.Paras.empty() && doc.Paras[0].Start == 0, "no first paragraph");
    const std::wstring rtf = forms::Write_Rtf(doc);
    Chk_Same(doc, forms::Read_Rtf(rtf), rtf);
}

}  // namespace qf
