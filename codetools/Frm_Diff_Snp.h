// Code snapshots of the active project: one text file per analysable component in a folder (CP932,
// or UTF-8 with a byte-order mark for code CP932 cannot hold),
// written from and compared with the components' current code (Set_Mdl_Cod, the numeric line labels
// removed), so that an unchanged component reads back equal to its code.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Frm_Diff_Snp {

// The snapshot file of a component: folder "\" name and the extension of its type.
std::wstring Snp_Pth(const std::wstring& folder, const std::wstring& component);
// Writes every analysable component's code into the existing folder, whole, replacing files of the
// same name; `step(i, count)` is told each component written (i of the project's count).
void Sav_Snp(const std::wstring& folder, const std::function<void(long, long)>& step);

// What the folder holds for the active project: how many analysable components have a snapshot file,
// and the names of those whose non-empty snapshot differs from the current code (a module whose code
// became empty is listed too), in the project's order.
struct Snp_Lst {
    long Found = 0;
    std::vector<std::wstring> Names;
};
Snp_Lst Get_Snp_Lst(const std::wstring& folder, const std::function<void(long, long)>& step);

// The snapshot text and the current code of one component when they are to be compared: false when
// it has no snapshot file, the snapshot is empty or equals the code.
bool Get_Snp_Pair(const std::wstring& folder, const std::wstring& component, std::wstring& old_txt,
                  std::wstring& new_txt);

// A fingerprint of every analysable component's name and code as they stand: another fingerprint
// means other code (the same one, the same code but for a collision of the hash).
size_t Cod_Sig();

}  // namespace Frm_Diff_Snp
