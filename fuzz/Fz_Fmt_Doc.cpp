// The format-definition document as the document window reads it: its format table and its sections.
// Input: a word-processing package (as the docx harness takes one: a whole package, or its parts
// separated by NUL bytes). A package that opens is read as the window reads it: the scan of the table
// ends, each entry is an id "R" and two digits at its end with a name that is neither empty nor the
// placeholder, and each section found lies between its own markers (in any letter case, as the word
// processor's Find takes them), which are not part of it.
#include "docgen/Mod_Docgen.h"
#include "fuzz/Fuzz.h"
#include "platform/office/Word.h"
#include "platform/office/Word_File.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace qf {

namespace {

office::word::Application& Fz_Fmt_App() {
    static office::word::Application app = [] {
        office::word::sim::Install();
        return office::word::Crt_Wrd_App();
    }();
    return app;
}

}  // namespace

void Fz_Fmt_Doc(std::string_view data) {
    using namespace office::word;
    const std::string bytes = Docx_Bytes(data);
    Doc_Content content;
    if (Expect_Err([&] { content = Read_Docx(bytes); }, {Err_Bad_File}) != 0) return;
    Document doc = Fz_Fmt_App().Documents().Add();
    sim::Body(doc) = content.Body;
    vb::Collection<std::wstring> table;
    Expect_Err([&] { table = Mod_Docgen::Rd_Fmt_Tbl(doc); }, {});
    std::vector<std::wstring> ids = {L"RCMH", L"RCMF"};
    for (long i = 1; i <= table.Count(); ++i) {
        const std::wstring& name = table.Item(i);
        Check(!name.empty() && name != Mod_Docgen::Fmt_Plc, "a format without a usable name: " + vb::To_Utf8(name));
    }
    for (const wchar_t* k : {L"R01", L"R02", L"R03", L"R04", L"R05", L"R11", L"R21", L"R70", L"R77"}) {
        if (!table.Exists(k)) continue;
        ids.push_back(std::wstring(k) + L"H");
        ids.push_back(std::wstring(k) + L"D");
    }
    const long size = doc.Range().End();
    for (const std::wstring& id : ids) {
        Range r;
        Expect_Err([&] { r = Mod_Docgen::Fnd_Fmt_Rng(doc, id); }, {});
        if (!r) continue;
        const long a = r.Start(), b = r.End();
        Check(0 < a && a < b && b <= size, "a section outside the document: " + vb::To_Utf8(id));
        // The markers are found as the word processor's Find finds them, whatever their letter case.
        const std::wstring start = vb::UCase(L"#" + id + L"S%"), end = vb::UCase(L"#" + id + L"F%");
        // Positions, not the text's indices, place the parts: a table's marks are not one character each.
        const std::wstring before = vb::UCase(doc.Range(0, a).Text()), after = vb::UCase(doc.Range(b, size).Text()),
                           body = vb::UCase(r.Text());
        const size_t s0 = before.find(start);
        Check(s0 != std::wstring::npos && before.find(L'\r', s0) == before.rfind(L'\r') && before.rfind(L'\r') + 2 >= before.size(),
              "the section does not start after its start marker's paragraph: " + vb::To_Utf8(id));
        const size_t e0 = after.find(end);
        Check(e0 != std::wstring::npos && after.find(L'\r') >= e0 && doc.Range(b - 1, b).Text().find(L'\r') != std::wstring::npos,
              "the section does not end where its end marker's paragraph starts: " + vb::To_Utf8(id));
        Check(body.find(end) == std::wstring::npos, "the section holds its end marker: " + vb::To_Utf8(id));
    }
    vb::On_Error_Resume([&] { doc.Close(wdDoNotSaveChanges); });
}

}  // namespace qf
