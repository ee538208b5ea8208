// Word-processing documents (.docx). Input: a whole package when it starts with "PK", else the
// parts word/document.xml, word/styles.xml, word/settings.xml and word/_rels/document.xml.rels
// separated by NUL bytes, zipped here. What a package that opens holds stays within the limit its size
// sets; it is written and read again: the text must stay, and writing what was read back must give
// the same bytes.
#include "fuzz/Fuzz.h"
#include "platform/office/Word.h"
#include "platform/office/Word_File.h"
#include "runtime/Code_Page.h"

namespace qf {

void Fz_Docx(std::string_view data) {
    using namespace office::word;
    const std::string bytes = Docx_Bytes(data);
    Doc_Content first;
    if (Expect_Err([&] { first = Read_Docx(bytes); }, {Err_Bad_File}) != 0) return;
    // What is built stays in proportion to the package: a package that unpacks to far more is refused.
    Check(static_cast<size_t>(first.Body.Size()) <= Unpacked_Limit(bytes.size()),
          std::to_string(first.Body.Size()) + " positions from a package of " + std::to_string(bytes.size()) + " bytes");
    const std::wstring text = first.Body.Text(0, first.Body.Size());
    std::string written;
    Expect_Err([&] { written = Write_Docx(first); }, {});
    Doc_Content again;
    Expect_Err([&] { again = Read_Docx(written); }, {});
    Check(again.Body.Text(0, again.Body.Size()) == text,
          "text changed on write and read:\n" + Show(text) + "\n---\n" + Show(again.Body.Text(0, again.Body.Size())));
    std::string rewritten;
    Expect_Err([&] { rewritten = Write_Docx(again); }, {});
    Check(rewritten == written, "writing what was read back gave other bytes");
}

}  // namespace qf
