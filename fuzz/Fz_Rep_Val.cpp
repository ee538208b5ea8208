// Report keywords replaced by values from the user's code, as the document window fills a section.
// Input: UTF-8 text, two values separated by a NUL byte (the first alone when there is none). A work
// document holding "A %XB %Y%XC" gets %X replaced by the first value and %Y by the second, then the
// held "%" put back: the text reads "A " value-1 "B " value-2 value-1 "C", each value a prefix of
// itself of at most 240 characters, and no value raises (no "^" code of a value is taken as one, none
// passes the replacement's 255 characters). Characters a line of code cannot hold (line ends and
// other controls, the word processor's own marks) are left out of the values.
#include "docgen/Mod_Docgen.h"
#include "fuzz/Fuzz.h"
#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"

namespace qf {

namespace {

office::word::Application& Fz_Rep_App() {
    static office::word::Application app = [] {
        office::word::sim::Install();
        return office::word::Crt_Wrd_App();
    }();
    return app;
}

std::wstring Fz_Code_Txt(std::string_view bytes) {
    std::wstring out;
    for (wchar_t c : vb::From_Utf8(std::string(bytes)))
        if (c >= 0x20 && c != 0x7F && !(c >= 0xE000 && c <= 0xF8FF) && c != Mod_Docgen::Pct_Mrk) out += c;
    return out;
}

bool Fz_Is_Prefix(const std::wstring& got, const std::wstring& value) {
    return got.size() <= 240 && value.compare(0, got.size(), got) == 0 && (got.size() == value.size() || got.size() >= 127);
}

}  // namespace

void Fz_Rep_Val(std::string_view data) {
    using namespace office::word;
    const size_t nul = data.find('\0');
    const std::wstring v1 = Fz_Code_Txt(data.substr(0, nul));
    const std::wstring v2 = nul == std::string_view::npos ? std::wstring() : Fz_Code_Txt(data.substr(nul + 1));
    Document doc = Fz_Rep_App().Documents().Add();
    doc.Range(0, 0).Text(L"A %XB %Y%XC");
    bool pct = false;
    Expect_Err([&] {
        pct = Mod_Docgen::Rep_Key_Txt(doc, L"%X", v1) || pct;
        pct = Mod_Docgen::Rep_Key_Txt(doc, L"%Y", v2) || pct;
        if (pct) Mod_Docgen::Rst_Pct_Mrk(doc);
    }, {});
    std::wstring text = doc.Range().Text();
    vb::On_Error_Resume([&] { doc.Close(wdDoNotSaveChanges); });
    Check(text.size() >= 6 && text.compare(0, 2, L"A ") == 0 && text.compare(text.size() - 2, 2, L"C\r") == 0,
          "the text around the keywords changed: " + vb::To_Utf8(text));
    text = text.substr(2, text.size() - 4);  // between "A " and "C" and the final paragraph mark
    // A first value p1, then "B ", the second p2, the first again.
    for (size_t n1 = 0; n1 <= std::min<size_t>(v1.size(), 240); ++n1) {
        const std::wstring p1 = v1.substr(0, n1);
        if (text.size() < 2 * n1 + 2 || text.compare(0, n1, p1) != 0 || text.compare(text.size() - n1, n1, p1) != 0 ||
            text.compare(n1, 2, L"B ") != 0)
            continue;
        const std::wstring p2 = text.substr(n1 + 2, text.size() - 2 * n1 - 2);
        if (Fz_Is_Prefix(p1, v1) && Fz_Is_Prefix(p2, v2)) return;
    }
    Check(false, "the values are not written as they stand: " + vb::To_Utf8(text));
}

}  // namespace qf
