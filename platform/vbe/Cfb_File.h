// An OLE compound file (a file system of storages and streams in one file), read from memory.
//
// Written by hand for the forms' .frx files: they are small, only read, and come from outside, so
// every offset, chain and count is checked against the bytes there are. A chain that loops, a sector
// out of range or a directory tree that revisits an entry makes the stream (or the file) unreadable.
// The work is bounded by the size of the input: the directory is indexed once at opening, a stream's
// chain is followed only as far as its size needs, and the bytes handed out by Stream add up to at
// most twice the file (a sound file's streams share no sector, so reading each once stays within
// the file); past that, Stream gives nullopt and Exhausted() says why.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbe {

class Cfb_File {
public:
    // False, with the reason in `why`, when the bytes are no compound file this reader can follow.
    bool Open(std::string_view bytes, std::wstring& why);
    // The bytes of the stream at `path` (names of storages, then the stream's, from the root);
    // nullopt when it is missing or its sectors cannot be followed.
    std::optional<std::string> Stream(const std::vector<std::wstring>& path) const;
    // Whether a storage exists at `path`.
    bool Has_Storage(const std::vector<std::wstring>& path) const;
    // Bytes copied so far: the directory, the small-stream container and every stream handed out.
    uint64_t Work() const { return work_; }
    // Whether a stream was refused because the streams read add up to more than the file can hold.
    bool Exhausted() const { return exhausted_; }

    // The compound file `bytes` with the streams at the given paths replaced (each must exist). When
    // every replaced stream still fits the sectors it has (as many of the same kind, or fewer), they
    // are overwritten, the bytes a stream no longer holds cleared, its size written into its
    // directory entry and its chain ended where it now ends, and every other byte stays; otherwise the file is laid out anew: the header's own fields, the directory with the same tree
    // and entries (only where each stream starts and its size change), small streams in the
    // small-stream container, every other stream's bytes as they were. False, with the reason in
    // `why`, when the file or one of its streams cannot be followed.
    using Changes = std::map<std::vector<std::wstring>, std::string>;
    static bool Rewrite(std::string_view bytes, const Changes& streams, std::string& out, std::wstring& why);

private:
    struct Entry {
        std::wstring name;
        uint8_t type = 0;  // 1 storage, 2 stream, 5 root
        uint32_t left = 0, right = 0, child = 0, start = 0;
        uint64_t size = 0;
    };
    // Follows a chain of the allocation table for at most `most` sectors; false when it loops or
    // leaves the table.
    static bool Chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t most, std::vector<uint32_t>& out);
    bool Read_Chain(uint32_t start, uint64_t most, std::string& out) const;  // whole sectors
    // Counts `n` bytes of work; false (and exhausted) when that passes the budget.
    bool Spend(uint64_t n) const;
    void Index();  // each storage's children by name, each entry claimed once
    std::optional<uint32_t> Find(const std::vector<std::wstring>& path) const;
    std::optional<std::string> Stream_At(uint32_t entry) const;
    // Overwrites the bytes of the stream `entry` (of the same size) inside `out`; false when a
    // sector lies past the end of the file.
    bool Overwrite(uint32_t entry, std::string_view data, std::string& out) const;
    // Whether `size` bytes (some) fit the sectors of the entry's kind (small or large) it has.
    bool Fits(uint32_t entry, uint64_t size) const;
    // Writes the entry's size into its directory entry inside `out`, and ends its chain where that
    // size ends (the sectors after it freed).
    bool Set_Size(uint32_t entry, uint64_t size, std::string& out) const;
    // Whether the compound file `bytes`, this one written in place, gives every stream of the tree as
    // this one does, the changed ones as changed.
    bool Reads_As(std::string_view bytes, const std::map<uint32_t, std::string>& changed) const;
    bool Lay_Out(const std::map<uint32_t, std::string>& changed, std::string& out, std::wstring& why) const;

    std::string_view bytes_;
    uint32_t sector_ = 512, mini_sector_ = 64, cutoff_ = 4096;
    std::vector<uint32_t> fat_, mini_fat_;
    std::vector<uint32_t> fat_sectors_;  // where the allocation table lies
    std::vector<Entry> dir_;
    std::string dir_raw_;        // the directory's sectors as read
    std::vector<bool> claimed_;  // entries of the tree
    std::string mini_stream_;
    std::map<std::pair<uint32_t, std::wstring>, uint32_t> kids_;  // (storage, upper-case name) -> entry
    mutable uint64_t work_ = 0, budget_ = 0;
    mutable bool exhausted_ = false;
};

}  // namespace vbe
