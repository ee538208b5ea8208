// Writing a form's controls back into its .frx: what the designer changed (names, tags, tip texts,
// TabIndex, TabStop, Visible, HelpContextID, positions, sizes) goes into the bytes the reader took
// them from, and everything else stays as it was.
//
// A changed site of a form stream ("f" of the form or of a container's storage "i<id>") is encoded
// again from its field mask, its own size and the stream's byte count of sites updated; the other
// sites, the fields this writer does not know and the bytes after the sites are kept. A size lives
// in the control's data in "o" or in a container's own "f" and is overwritten where the file holds
// it. The compound file is then written again (Cfb_File::Rewrite). The new bytes are read back and
// compared with what was asked: a write that would not read back so is refused with the reason.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Frx_Reader.h"

namespace vbe {

// `bytes` with the controls as `want` holds them: the same controls in the same order as Read_Frx
// gives them (names, positions and the rest may differ). Unchanged controls give the bytes as they
// were. False, with the reason in `why`, when the file cannot be read, when `want` changes what
// this writer cannot write (the controls themselves, a caption, a text, Enabled, a size the file
// does not hold), or when the result would not read back as `want`.
bool Write_Frx(std::string_view bytes, const std::vector<Frx_Control>& want, std::string& out, std::wstring& why);

// Whether `read` holds the controls of `want` as a file can hold them (positions and sizes to the
// HIMETRIC); the first difference in `why`.
bool Same_Frx_Controls(const std::vector<Frx_Control>& want, const std::vector<Frx_Control>& read, std::wstring& why);

// Points to HIMETRIC, as positions and sizes are stored.
long Points_To_Himetric(double points);

}  // namespace vbe
