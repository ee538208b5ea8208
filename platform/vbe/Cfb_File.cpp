/*
 * Reads an OLE compound file, storages and streams held in chained sectors, and writes one with
 * some streams replaced. Open takes the tables in the order they depend on each other and ends
 * with Index, which makes paths findable; the other methods work on what it has read. Find turns a
 * path into a directory entry number, the handle the reading and writing methods take. Rewrite
 * first tries to put new data into the sectors a stream already has and checks the result with
 * Reads_As; otherwise Lay_Out builds the file anew.
 */
#include "platform/vbe/Cfb_File.h"

#include <algorithm>
#include <cwctype>

namespace vbe {

namespace {

constexpr uint32_t k_End = 0xFFFFFFFE;   // end of a chain
constexpr uint32_t k_None = 0xFFFFFFFF;  // no sibling, no child, free sector

// Little-endian. A read past the end gives k_None, which as a sector or entry number fails the
// later bounds checks.
uint32_t U32(std::string_view b, size_t at) {
    if (at + 4 > b.size()) return k_None;
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    if (at + 2 > b.size()) return 0xFFFF;
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Entry names compare without regard to case.
std::wstring Entry_Key(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

}  // namespace

// Follows `table` from `start` until the end mark or until `most` sectors are taken. With table
// {1, 2, k_End}, start 0 and most 2, `out` is {0, 1}. A chain that ends early also returns true,
// so a caller that needs a given length checks it.
bool Cfb_File::Chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t most, std::vector<uint32_t>& out) {
    out.clear();
    for (uint32_t s = start; s != k_End && out.size() < most; s = table[s]) {
        if (s >= table.size()) return false;  // out of the table
        out.push_back(s);
    }
    // A loop repeats a sector among those followed.
    std::vector<uint32_t> sorted = out;
    // Since `most` ends the walk, a loop shows up as a repeat: table {1, 0} with most 5 gives 0,
    // 1, 0, 1, 0, and sorting brings equal sectors together.
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool Cfb_File::Spend(uint64_t n) const {
    // Written as a subtraction because work_ + n could overflow. For a 10,000-byte file Open sets
    // a budget of 20,000 + 131,072 = 151,072 bytes.
    if (n > budget_ - work_) {
        exhausted_ = true;
        return false;
    }
    work_ += n;
    return true;
}

bool Cfb_File::Read_Chain(uint32_t start, uint64_t most, std::string& out) const {
    std::vector<uint32_t> chain;
    if (!Chain(fat_, start, most, chain)) return false;
    if (!Spend(static_cast<uint64_t>(chain.size()) * sector_)) return false;
    out.clear();
    out.reserve(chain.size() * sector_);
    for (uint32_t s : chain) {
        // The header takes the place of one sector, so with 512-byte sectors, sector 0 lies at 512
        // and sector 3 at 2048.
        const uint64_t at = (static_cast<uint64_t>(s) + 1) * sector_;
        if (at >= bytes_.size()) return false;
        std::string_view sec = bytes_.substr(static_cast<size_t>(at), sector_);
        out.append(sec);
        out.append(sector_ - sec.size(), '\0');  // a last sector cut short reads as zeros
    }
    return true;
}

bool Cfb_File::Open(std::string_view bytes, std::wstring& why) {
    *this = Cfb_File{};
    bytes_ = bytes;
    // A sound file's streams share no sector: reading each once copies at most the file, and the
    // directory and the small-stream container at most the file again.
    budget_ = 2 * static_cast<uint64_t>(bytes.size()) + 2 * 65536;
    // The 512 bytes also cover the header reads below: the last of the 109 entries ends at 76 + 4
    // * 109 = 512.
    if (bytes.size() < 512 || bytes.substr(0, 8) != std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        why = L"no compound file";
        return false;
    }
    const uint16_t major = U16(bytes, 26), shift = U16(bytes, 30), mini_shift = U16(bytes, 32);
    // A shift of 9 means 512-byte sectors, 6 means 64-byte mini sectors. At least 7 lets a sector
    // hold a 128-byte directory entry. A mini sector no larger than a sector lies wholly inside
    // one, which Overwrite relies on.
    if (shift < 7 || shift > 16 || mini_shift < 2 || mini_shift > shift) {
        why = L"sector sizes out of range";
        return false;
    }
    sector_ = 1u << shift;
    mini_sector_ = 1u << mini_shift;
    cutoff_ = U32(bytes, 56);
    const uint64_t sectors = bytes.size() / sector_ + 1;  // no table can name more sectors than there are
    // The allocation table's sectors: 109 in the header, more in a chain of DIFAT sectors.
    std::vector<uint32_t> fat_sectors;
    const uint32_t n_fat = U32(bytes, 44);
    if (n_fat > sectors) {
        why = L"more allocation sectors than the file holds";
        return false;
    }
    for (uint32_t i = 0; i < 109 && fat_sectors.size() < n_fat; ++i) fat_sectors.push_back(U32(bytes, 76 + 4 * i));
    uint32_t difat = U32(bytes, 68);
    // A DIFAT sector ends with the number of the next one: at 512 bytes it holds 127 entries and a
    // link. A file with 200 allocation sectors takes 109 from the header and 91 here. The hop
    // count stops an index that links back to itself.
    for (uint64_t hops = 0; fat_sectors.size() < n_fat && difat != k_End && difat != k_None; ++hops) {
        const uint64_t at = (static_cast<uint64_t>(difat) + 1) * sector_;
        if (hops > sectors || at + sector_ > bytes.size()) {
            why = L"a broken allocation index";
            return false;
        }
        for (uint32_t i = 0; i + 1 < sector_ / 4 && fat_sectors.size() < n_fat; ++i)
            fat_sectors.push_back(U32(bytes, static_cast<size_t>(at) + 4 * i));
        difat = U32(bytes, static_cast<size_t>(at) + sector_ - 4);
    }
    // Set_Size needs these to find where in the file a table entry is stored.
    fat_sectors_ = fat_sectors;
    fat_.reserve(fat_sectors.size() * (sector_ / 4));
    for (uint32_t s : fat_sectors) {
        const uint64_t at = (static_cast<uint64_t>(s) + 1) * sector_;
        if (at + sector_ > bytes.size()) {
            why = L"an allocation sector outside the file";
            return false;
        }
        for (uint32_t i = 0; i < sector_ / 4; ++i) fat_.push_back(U32(bytes, static_cast<size_t>(at) + 4 * i));
    }
    std::string dir;
    // No length is recorded for the directory. One more than the table has entries is enough as a
    // limit: a chain that long must repeat a sector, and Chain refuses it.
    if (!Read_Chain(U32(bytes, 48), fat_.size() + 1, dir)) {
        why = L"the directory cannot be followed";
        return false;
    }
    // Kept whole for Lay_Out, so that entry fields not parsed here survive a rewrite.
    dir_raw_ = dir;
    for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
        Entry e;
        // The length is in bytes and counts the closing null: a one-letter name has 4. At most 31
        // characters are read.
        const uint16_t name_len = U16(dir, at + 64);
        for (size_t i = 0; i + 1 < name_len && i < 62; i += 2) {
            wchar_t c = U16(dir, at + i);
            if (c == 0) break;
            e.name.push_back(c);
        }
        e.type = static_cast<uint8_t>(dir[at + 66]);
        e.left = U32(dir, at + 68);
        e.right = U32(dir, at + 72);
        e.child = U32(dir, at + 76);
        e.start = U32(dir, at + 116);
        e.size = U32(dir, at + 120);
        // Before version 4 the upper half is not counted as part of the size.
        if (major >= 4) e.size |= static_cast<uint64_t>(U32(dir, at + 124)) << 32;
        dir_.push_back(std::move(e));
    }
    if (dir_.empty() || dir_[0].type != 5) {
        why = L"no root storage";
        return false;
    }
    // The small streams live in the root's stream, in mini sectors with their own table.
    if (dir_[0].size > 0) {
        if (dir_[0].size > bytes.size() ||
            !Read_Chain(dir_[0].start, (dir_[0].size + sector_ - 1) / sector_, mini_stream_)) {
            why = L"the small-stream container cannot be followed";
            return false;
        }
        mini_stream_.resize(static_cast<size_t>(std::min<uint64_t>(dir_[0].size, mini_stream_.size())));
    }
    const uint32_t mini_fat_start = U32(bytes, 60);
    if (mini_fat_start != k_End && mini_fat_start != k_None) {
        std::string mf;
        if (!Read_Chain(mini_fat_start, fat_.size() + 1, mf)) {
            why = L"the small-stream table cannot be followed";
            return false;
        }
        for (size_t i = 0; i + 4 <= mf.size(); i += 4) mini_fat_.push_back(U32(mf, i));
    }
    Index();
    return true;
}

// Works with its own stacks instead of recursion, so a long run of siblings does not deepen the
// call stack. claimed_ is used again later: Reads_As and Lay_Out pass over streams that were not
// reached here.
void Cfb_File::Index() {
    // Each storage's children form a tree through their left and right siblings. Every entry is
    // claimed by the first storage that reaches it, so the whole directory is walked once.
    std::vector<bool>& claimed = claimed_;
    claimed.assign(dir_.size(), false);
    claimed[0] = true;
    std::vector<uint32_t> storages{0};
    while (!storages.empty()) {
        const uint32_t storage = storages.back();
        storages.pop_back();
        std::vector<uint32_t> todo{dir_[storage].child};
        while (!todo.empty()) {
            const uint32_t i = todo.back();
            todo.pop_back();
            // Covers k_None, links out of the directory and links back to an entry already
            // reached, so a looped tree ends.
            if (i >= dir_.size() || claimed[i]) continue;
            claimed[i] = true;
            kids_.emplace(std::make_pair(storage, Entry_Key(dir_[i].name)), i);
            if (dir_[i].type == 1) storages.push_back(i);
            todo.push_back(dir_[i].left);
            todo.push_back(dir_[i].right);
        }
    }
}

// An empty path gives entry 0, the root. {"A", "B"} looks up "A" under entry 0, then "B" under the
// entry found.
std::optional<uint32_t> Cfb_File::Find(const std::vector<std::wstring>& path) const {
    if (dir_.empty()) return std::nullopt;
    uint32_t cur = 0;
    for (const auto& name : path) {
        auto it = kids_.find({cur, Entry_Key(name)});
        if (it == kids_.end()) return std::nullopt;
        cur = it->second;
    }
    return cur;
}

bool Cfb_File::Has_Storage(const std::vector<std::wstring>& path) const {
    auto i = Find(path);
    return i && dir_[*i].type == 1;
}

std::optional<std::string> Cfb_File::Stream(const std::vector<std::wstring>& path) const {
    auto i = Find(path);
    if (!i || dir_[*i].type != 2) return std::nullopt;
    return Stream_At(*i);
}

// Reads whole units and cuts off the rest: 100 bytes in 64-byte mini sectors take 2, so 128 bytes
// are read and resized to 100. A size of 0 asks for no sector, so the start is not looked at.
std::optional<std::string> Cfb_File::Stream_At(uint32_t entry) const {
    const Entry& e = dir_[entry];
    if (e.size > bytes_.size()) return std::nullopt;  // more than the file holds
    std::string out;
    if (e.size < cutoff_) {
        std::vector<uint32_t> chain;
        if (!Chain(mini_fat_, e.start, (e.size + mini_sector_ - 1) / mini_sector_, chain)) return std::nullopt;
        if (!Spend(static_cast<uint64_t>(chain.size()) * mini_sector_)) return std::nullopt;
        for (uint32_t s : chain) {
            const uint64_t at = static_cast<uint64_t>(s) * mini_sector_;
            if (at + mini_sector_ > mini_stream_.size()) return std::nullopt;
            out.append(mini_stream_, static_cast<size_t>(at), mini_sector_);
        }
    } else if (!Read_Chain(e.start, (e.size + sector_ - 1) / sector_, out)) {
        return std::nullopt;
    }
    if (out.size() < e.size) return std::nullopt;
    out.resize(static_cast<size_t>(e.size));
    return out;
}

namespace {

// The inverse of U32, but without a bounds check: at + 4 must lie within `s`.
void Put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

// Writes `data` over the sectors the stream already has; `out` must start as a copy of the opened
// bytes. The old size, not the new one, decides which table the chain is in. A false return may
// leave `out` partly changed; Rewrite then has Lay_Out replace it.
bool Cfb_File::Overwrite(uint32_t entry, std::string_view data, std::string& out) const {
    const Entry& e = dir_[entry];
    const bool small = e.size < cutoff_;
    const uint32_t unit = small ? mini_sector_ : sector_;
    std::vector<uint32_t> chain, container;
    if (!Chain(small ? mini_fat_ : fat_, e.start, (data.size() + unit - 1) / unit, chain)) return false;
    if (chain.size() * static_cast<uint64_t>(unit) < data.size()) return false;
    if (small && !Chain(fat_, dir_[0].start, (dir_[0].size + sector_ - 1) / sector_, container)) return false;
    for (size_t k = 0; k * unit < data.size(); ++k) {
        uint64_t at = 0;
        if (small) {
            // A mini sector is found through the container's own chain. Mini sector 10 of 64 bytes
            // has offset 640; with 512-byte sectors that is byte 128 of container[1], and if that
            // is sector 20, file position 21 * 512 + 128 = 10,880.
            const uint64_t off = static_cast<uint64_t>(chain[k]) * mini_sector_;
            if (off / sector_ >= container.size()) return false;
            at = (static_cast<uint64_t>(container[off / sector_]) + 1) * sector_ + off % sector_;
        } else {
            at = (static_cast<uint64_t>(chain[k]) + 1) * sector_;
        }
        const size_t n = std::min<size_t>(unit, data.size() - k * unit);
        if (at + n > out.size()) return false;
        out.replace(static_cast<size_t>(at), n, data.substr(k * unit, n));
    }
    return true;
}

// Crossing the cutoff would move the stream to the other table, and more units would need free
// sectors, so both call for a new layout. A 100-byte stream in 64-byte units may grow to 128. A
// filled stream may not become empty, as Set_Size needs a last sector to end the chain at.
bool Cfb_File::Fits(uint32_t entry, uint64_t size) const {
    const uint64_t had = dir_[entry].size;
    if ((had < cutoff_) != (size < cutoff_)) return false;
    const uint32_t unit = had < cutoff_ ? mini_sector_ : sector_;
    return (size + unit - 1) / unit <= (had + unit - 1) / unit && (size != 0 || had == 0);
}

namespace {

// Where byte `at` of a chain of sectors lies in the file, or 0 when the chain does not reach it.
uint64_t Pos_In(const std::vector<uint32_t>& chain, uint32_t sector, uint64_t at) {
    if (at / sector >= chain.size()) return 0;
    return (static_cast<uint64_t>(chain[static_cast<size_t>(at / sector)]) + 1) * sector + at % sector;
}

}  // namespace

bool Cfb_File::Set_Size(uint32_t entry, uint64_t size, std::string& out) const {
    std::vector<uint32_t> dir;
    // Entry 5 starts at byte 640 of the directory, which with 512-byte sectors is byte 128 of its
    // second sector.
    const uint64_t at = uint64_t{entry} * 128;
    if (!Chain(fat_, U32(bytes_, 48), at / sector_ + 1, dir)) return false;
    const uint64_t pos = Pos_In(dir, sector_, at);
    if (!pos || pos + 128 > out.size()) return false;
    Put32(out, static_cast<size_t>(pos) + 120, static_cast<uint32_t>(size));
    Put32(out, static_cast<size_t>(pos) + 124, static_cast<uint32_t>(size >> 32));
    // A stream now held in fewer sectors ends its chain at the last one it uses; the others are free.
    const Entry& e = dir_[entry];
    const bool small = e.size < cutoff_;
    const uint32_t unit = small ? mini_sector_ : sector_;
    const uint64_t had_n = (e.size + unit - 1) / unit, n = (size + unit - 1) / unit;
    if (n == had_n) return true;
    std::vector<uint32_t> chain, table;
    if (!Chain(small ? mini_fat_ : fat_, e.start, had_n, chain) || chain.size() != had_n) return false;
    // The mini table is itself held in a chain of sectors, while the allocation table's sectors
    // are listed in fat_sectors_.
    if (small && !Chain(fat_, U32(bytes_, 60), fat_.size(), table)) return false;
    const std::vector<uint32_t>& where = small ? table : fat_sectors_;
    // Going from 4 sectors to 2, chain[1] becomes the end mark, and chain[2] and chain[3] become
    // free. This needs n to be at least 1, which Fits sees to.
    for (uint64_t k = n - 1; k < had_n; ++k) {
        const uint64_t p = Pos_In(where, sector_, uint64_t{chain[static_cast<size_t>(k)]} * 4);
        if (!p || p + 4 > out.size()) return false;
        Put32(out, static_cast<size_t>(p), k + 1 == n ? k_End : k_None);
    }
    return true;
}

// Opens the written bytes as a new file and compares stream by stream under the same entry
// numbers, which an in-place write does not move. A stream that could not be read before counts as
// equal if it still cannot be.
bool Cfb_File::Reads_As(std::string_view bytes, const std::map<uint32_t, std::string>& changed) const {
    Cfb_File now;
    std::wstring why;
    if (!now.Open(bytes, why) || now.dir_.size() != dir_.size()) return false;
    for (uint32_t i = 1; i < dir_.size(); ++i) {
        if (!claimed_[i] || dir_[i].type != 2) continue;
        const auto c = changed.find(i);
        if (now.Stream_At(i) != (c != changed.end() ? std::optional<std::string>(c->second) : Stream_At(i))) return false;
    }
    return true;
}

bool Cfb_File::Lay_Out(const std::map<uint32_t, std::string>& changed, std::string& out, std::wstring& why) const {
    // Every stream of the tree, with its new bytes or its old ones.
    std::vector<std::string> data(dir_.size());
    for (uint32_t i = 1; i < dir_.size(); ++i) {
        if (!claimed_[i] || dir_[i].type != 2) continue;
        if (auto c = changed.find(i); c != changed.end()) {
            data[i] = c->second;
            continue;
        }
        auto d = Stream_At(i);
        // Going on would lose this stream's content in the new file.
        if (!d) return why = L"the stream \"" + dir_[i].name + L"\" cannot be followed", false;
        data[i] = std::move(*d);
    }
    auto count = [](uint64_t bytes, uint32_t unit) { return static_cast<uint32_t>((bytes + unit - 1) / unit); };
    // Small streams in mini sectors, one after the other.
    std::string mini;
    std::vector<uint32_t> mini_fat, start(dir_.size(), k_End);
    uint32_t big = 0;
    for (uint32_t i = 1; i < dir_.size(); ++i) {
        if (!claimed_[i] || dir_[i].type != 2 || data[i].empty()) continue;
        if (data[i].size() >= cutoff_) {
            big += count(data[i].size(), sector_);
            continue;
        }
        // With 3 mini sectors used so far, a 100-byte stream gets first 3 and n 2: entry 3 points
        // to 4, entry 4 ends the chain, and `mini` is padded to 5 * 64 = 320 bytes.
        const uint32_t n = count(data[i].size(), mini_sector_), first = static_cast<uint32_t>(mini_fat.size());
        start[i] = first;
        for (uint32_t k = 0; k < n; ++k) mini_fat.push_back(k + 1 < n ? first + k + 1 : k_End);
        mini += data[i];
        mini.resize(static_cast<size_t>(n + first) * mini_sector_, '\0');
    }
    const uint32_t per = sector_ / 4;
    const uint32_t dir_n = count(dir_raw_.size(), sector_), mf_n = count(mini_fat.size() * 4, sector_),
                   ms_n = count(mini.size(), sector_);
    const uint64_t rest = uint64_t{dir_n} + mf_n + ms_n + big;
    // The table must also cover its own sectors. With 300 other sectors and 128 entries a sector,
    // 2 give 256 for 302 and 3 give 384 for 303, so fat_n becomes 3.
    uint64_t fat_n = 1;
    while (fat_n * per < rest + fat_n) ++fat_n;
    // The header has room for 109 table sectors, and no DIFAT sectors are written. With 512-byte
    // sectors the limit is 109 * 128 = 13,952 sectors, about 7 MB.
    if (fat_n > 109) return why = L"the file is too large to be written again", false;
    // The allocation table, the directory, the small-stream table and container, the large streams.
    std::vector<uint32_t> fat(static_cast<size_t>(fat_n) * per, k_None);
    for (uint32_t i = 0; i < fat_n; ++i) fat[i] = 0xFFFFFFFD;
    uint32_t next = static_cast<uint32_t>(fat_n);
    // Hands out the next n sectors in a row and links them. The calls must add up to `rest`, the
    // space `body` has.
    auto chain = [&](uint32_t n) {
        const uint32_t at = next;
        for (uint32_t k = 0; k < n; ++k) fat[at + k] = k + 1 < n ? at + k + 1 : k_End;
        next += n;
        return n ? at : k_End;
    };
    const uint32_t dir_at = chain(dir_n), mf_at = chain(mf_n), ms_at = chain(ms_n);
    std::string body(static_cast<size_t>(rest) * sector_, '\0');
    auto place = [&](uint32_t sector, std::string_view bytes) {
        std::copy(bytes.begin(), bytes.end(), body.begin() + static_cast<std::ptrdiff_t>((sector - fat_n) * uint64_t{sector_}));
    };
    std::string dir = dir_raw_;
    for (uint32_t i = 1; i < dir_.size(); ++i) {
        const size_t at = size_t{i} * 128;
        if (!claimed_[i]) {
            // Out of the tree, no reader reaches it: an unused entry.
            std::fill(dir.begin() + static_cast<std::ptrdiff_t>(at), dir.begin() + static_cast<std::ptrdiff_t>(at + 128), '\0');
            // Zero would be a link to entry 0, so the links are set to none.
            for (size_t f : {68, 72, 76}) Put32(dir, at + f, k_None);
            continue;
        }
        if (dir_[i].type != 2) continue;
        if (data[i].size() >= cutoff_) start[i] = chain(count(data[i].size(), sector_));
        if (start[i] != k_End && data[i].size() >= cutoff_) place(start[i], data[i]);
        Put32(dir, at + 116, start[i]);
        Put32(dir, at + 120, static_cast<uint32_t>(data[i].size()));
        Put32(dir, at + 124, 0);
    }
    Put32(dir, 116, ms_n ? ms_at : k_End);
    Put32(dir, 120, static_cast<uint32_t>(mini.size()));
    Put32(dir, 124, 0);
    // Placed after the loop, once the entries hold their new starts and sizes.
    if (dir_n) place(dir_at, dir);
    std::string mf(static_cast<size_t>(mf_n) * sector_, '\xFF');
    for (size_t k = 0; k < mini_fat.size(); ++k) Put32(mf, 4 * k, mini_fat[k]);
    if (mf_n) place(mf_at, mf);
    if (ms_n) place(ms_at, mini);
    // The header keeps its own fields; what says where things are is written anew.
    std::string head(bytes_.substr(0, 512));
    head.resize(sector_, '\0');
    // The directory's sector count is stored from version 4 on and is zero before.
    Put32(head, 40, U16(bytes_, 26) >= 4 ? dir_n : 0);
    Put32(head, 44, static_cast<uint32_t>(fat_n));
    Put32(head, 48, dir_at);
    Put32(head, 60, mf_n ? mf_at : k_End);
    Put32(head, 64, mf_n);
    Put32(head, 68, k_End);
    Put32(head, 72, 0);
    // The table's sectors come first in the new file, so entry i names sector i.
    for (uint32_t i = 0; i < 109; ++i) Put32(head, 76 + 4 * size_t{i}, i < fat_n ? i : k_None);
    std::string table(static_cast<size_t>(fat_n) * sector_, '\0');
    for (size_t k = 0; k < fat.size(); ++k) Put32(table, 4 * k, fat[k]);
    out = head + table + body;
    return true;
}

// Replaces the content of streams that exist; a path that leads to none fails before `out` is
// touched.
bool Cfb_File::Rewrite(std::string_view bytes, const Changes& streams, std::string& out, std::wstring& why) {
    Cfb_File cfb;
    if (!cfb.Open(bytes, why)) return false;
    std::map<uint32_t, std::string> changed;
    bool in_place = true;
    for (const auto& [path, data] : streams) {
        auto i = cfb.Find(path);
        if (!i || cfb.dir_[*i].type != 2) {
            why = L"no stream \"" + (path.empty() ? std::wstring() : path.back()) + L"\" to replace";
            return false;
        }
        // One stream that does not fit sends the whole file to Lay_Out.
        in_place = in_place && cfb.Fits(*i, data.size());
        changed[*i] = data;
    }
    if (in_place) {
        // Each stream in the sectors it has, its size in its directory entry: every other byte stays.
        out.assign(bytes);
        bool fits = true;
        for (const auto& [i, data] : changed) {
            const uint64_t had = cfb.dir_[i].size;
            std::string put = data;
            if (put.size() < had) put.resize(static_cast<size_t>(had), '\0');  // what it no longer holds, cleared
            fits = fits && cfb.Overwrite(i, put, out) && (had == data.size() || cfb.Set_Size(i, data.size(), out));
        }
        // A damaged file may give one sector to two chains (a stream's and the small-stream
        // container's, or another stream's): the write is kept only where every stream reads as it
        // should from it.
        if (fits && cfb.Reads_As(out, changed)) return true;
    }
    // Assigns `out` as a whole from the opened bytes, so nothing of a failed in-place attempt
    // stays in it.
    return cfb.Lay_Out(changed, out, why);
}

}  // namespace vbe
