// The rich-text builder: one RTF document at a time, written run by run into a growing buffer with
// a control word only where an attribute changes, a colour table of at most 16 colours, double-byte
// characters escaped as their CP932 bytes and 16 x 16 pictures as metafile pictures.
//
// A document: Int_RTx_Inf; runs (Set_RTx_CIx for each colour's index, then Set_RTx_Txt) and pictures
// (Set_RTx_Img); cut RTx_Inf.Buf to its first Pos - 1 characters; Add_RTx_Hed; hand RTx_Inf.Buf to
// the box; Rls_RTx_Inf.
//
// Beside the RTF the builder keeps the document as the box reads it back (its text, each character's
// look, the paragraphs and the pictures decoded once per image), so that a large view is handed over
// by Put_RTx_Doc without its RTF being read again; the RTF stays for copying.
//
// A document handed over by Put_RTx_Doc may keep its pictures apart (PicRef, set by Clr_RTx_Inf or
// Int_RTx_Inf): a picture's group is then written once per image and the rest is written packed
// into Pack (about a byte a character, forms::Rtf_Text::Pack_Into; Pos - 1 gives the end of what is
// written there, the rest is room; Buf stays empty), with PicAt noting where each picture goes;
// Put_RTx_Doc hands the parts over as one forms::Rtf_Text, whose Str() is the RTF the document would
// have had in Buf.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/forms/Rich_Text.h"
#include "runtime/Collection.h"

namespace forms {
class Form;
class RichTextBox;
}

namespace Mod_Form {

struct RTx_Inf_T {
    std::wstring Buf;                        // the document so far, then spare blanks
    long Pos = 1;                            // 1-based: where the next text goes
    vb::Collection<std::wstring> Img;        // picture text by image key, for this document
    std::array<int32_t, 17> Clr{};           // colour table, entries 1 to Cnt in use
    long Cnt = 1;
    long CIx = 0;                            // last colour index written
    long Und = 0, Bld = 0, Itl = 0, Stk = 0; // last attribute values written
    long Chr = 0;                            // plain characters handed to Set_RTx_Txt (CR LF counts 2)
    // The document as runs: each character's Color_ is its colour index until it is handed over.
    forms::Rich_Doc Doc;
    long DocCIx = 1;                         // the colour index in effect (the header sets 1)
    long DocSpc = 0;                         // the paragraph spacing in effect, as the RTF gives it
    std::unordered_map<std::wstring, forms::Rich_Pic> DocImg;  // pictures by image key, shared by the rows
    size_t HedLen = 0;                       // characters of the header Add_RTx_Hed put ahead
    // Pictures kept apart (PicRef): each image's group once, and (place in Pack, index) per picture;
    // the document packed.
    bool PicRef = false;
    std::string Pack;
    std::vector<std::wstring> PicKey, PicGrp;
    std::vector<std::pair<size_t, size_t>> PicAt;
};
extern RTx_Inf_T RTx_Inf;

inline constexpr long RTx_Max_Clr = 16;     // entries of the colour table

void Int_RTx_Inf(bool apart = false);  // Clr_RTx_Inf, then the text line spacing
// An empty document: no runs yet (Int_RTx_Inf starts with the text line spacing), the colour table
// holding the text colour alone, room for `reserve` characters of RTF. `apart` sets PicRef.
void Clr_RTx_Inf(size_t reserve = 0, bool apart = false);
// Hands the finished document (after Add_RTx_Hed) to the box: as runs, with RTx_Inf.Buf (and the
// pictures kept apart) as its RTF, which is returned for copying; the builder's buffer is left empty.
forms::Rtf_Text Put_RTx_Doc(forms::RichTextBox& box);
// The colour's table index, adding it when new. A system colour (high bit set) is resolved first.
// When the table is full the nearest colour already in it is used.
long Set_RTx_CIx(int32_t& colour);
// The same with a table limited to `limit` entries (the colourers' attribute byte holds 0 to 15).
long Set_RTx_CIx_Lim(int32_t colour, long limit);
void Set_RTx_Txt(std::wstring_view text, long spacing, long colour, long underline, long bold, long italic,
                 long strike);
// A piece of text in its look, as Set_RTx_Txt takes them; Brk: a line break (CR LF) follows in the
// same look, as when the text ends with it.
struct RTx_Pce {
    std::wstring_view Text;
    long Spacing = 0, Colour = 0, Und = 0, Bld = 0, Itl = 0, Stk = 0;
    bool Brk = false;
};
// Set_RTx_Txt for each piece in turn, the RTF of them all put into the buffer at once.
void Set_RTx_Pcs(const RTx_Pce* pieces, size_t count);
void Set_RTx_Img(forms::Form& frm, const std::wstring& key, int32_t& colour);
std::wstring Cnv_RTx_Txt(const std::wstring& text);
// Appends a whole number in plain decimal, as std::to_wstring writes it, without the C library.
void Dec_Into(std::wstring& out, long v);
std::wstring Cnv_RTx_Clr(int32_t colour);
void Add_RTx_Hed();
void Rls_RTx_Inf();
void Rev_Fil_Clr(forms::Form& frm, const std::wstring& key, int32_t& colour);

// The written part of the buffer (the characters before the write position).
std::wstring Get_RTx_Txt();
// A colour as RTF writes it: a system colour (0x800000nn) becomes the colour the system gives it.
int32_t Rev_Sys_Clr(int32_t colour);

void Rst_RTx_Sta();

}  // namespace Mod_Form
