#include "platform/win32/Registry.h"

#include <map>
#include <vector>

#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace win32 {

namespace {

constexpr wchar_t k_File[] = L"C:\\Windows\\System32\\config\\registry.txt";

struct Key {
    std::wstring path;  // "HKEY_CURRENT_USER\Software\..."
    std::vector<std::pair<std::wstring, Reg_Value>> values;
    std::wstring fold;  // the path folded, as keys are compared
};

Key Make_Key(std::wstring path) {
    std::wstring fold = vb::Fold_Txt(path);
    return Key{std::move(path), {}, std::move(fold)};
}

struct Hive {
    std::vector<Key> keys;  // in creation order
    Key* Find(std::wstring_view path) {
        const std::wstring f = vb::Fold_Txt(path);
        for (auto& k : keys)
            if (k.fold == f) return &k;
        return nullptr;
    }
    const Key* Find(std::wstring_view path) const { return const_cast<Hive*>(this)->Find(path); }
};

// Open handles: handle value -> key path, and the value the next handle gets.
struct Reg_State {
    std::map<uintptr_t, std::wstring> handles;
    uintptr_t next = 1;
};
Reg_State g_reg;

void Reset_State() { g_reg = Reg_State{}; }
vb::State_Reset reg_registry(L"Registry", &Reset_State);

std::wstring Escape(std::wstring_view s) {
    std::wstring out;
    for (wchar_t c : s) {
        switch (c) {
            case L'\\': out += L"\\\\"; break;
            case L'"': out += L"\\\""; break;
            case L'\n': out += L"\\n"; break;
            case L'\r': out += L"\\r"; break;
            case L'\t': out += L"\\t"; break;
            default: out += c;
        }
    }
    return out;
}

// Reads a quoted string starting at s[i] == '"'; i ends behind the closing quote.
bool Unquote(std::wstring_view s, size_t& i, std::wstring& out) {
    if (i >= s.size() || s[i] != L'"') return false;
    out.clear();
    for (++i; i < s.size(); ++i) {
        wchar_t c = s[i];
        if (c == L'"') {
            ++i;
            return true;
        }
        if (c == L'\\' && i + 1 < s.size()) {
            c = s[++i];
            out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c == L't' ? L'\t' : c;
        } else {
            out += c;
        }
    }
    return false;
}

Hive Parse(const std::string& bytes) {
    Hive h;
    std::wstring text = vb::From_Utf8(bytes);
    Key* cur = nullptr;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        start = end + 1;
        if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
            h.keys.push_back(Make_Key(std::wstring(line.substr(1, line.size() - 2))));
            cur = &h.keys.back();
            continue;
        }
        if (!cur || line.empty()) continue;
        std::wstring name;
        size_t i = 0;
        if (line[0] == L'@') {
            i = 1;
        } else if (!Unquote(line, i, name)) {
            continue;
        }
        if (i >= line.size() || line[i] != L'=') continue;
        ++i;
        Reg_Value v;
        if (line.substr(i, 6) == L"dword:") {
            v.type = REG_DWORD;
            v.number = static_cast<uint32_t>(std::wcstoul(std::wstring(line.substr(i + 6)).c_str(), nullptr, 16));
        } else if (!Unquote(line, i, v.text)) {
            continue;
        }
        cur->values.emplace_back(std::move(name), std::move(v));
    }
    return h;
}

// The file's last reading: every call reads the file (another process may have written it), and
// parses it again only when its bytes differ from the last ones read or written.
struct Hive_Memo {
    bool valid = false;
    std::string bytes;
    Hive hive;
};
Hive_Memo& Memo() {
    static Hive_Memo m;  // not reset with the state: a reading holds for the same bytes at any time
    return m;
}

// The hive as the file holds it now (empty when there is no file).
const Hive& Load() {
    static const Hive none;
    if (!vb::Fso::FileExists(k_File)) return none;
    std::string bytes = vb::Read_All_Bytes(k_File);
    Hive_Memo& m = Memo();
    if (!m.valid || bytes != m.bytes) {
        m.valid = false;
        m.hive = Parse(bytes);
        m.bytes = std::move(bytes);
        m.valid = true;
    }
    return m.hive;
}

void Save(const Hive& h) {
    std::wstring out = L"Windows Registry Editor Version 5.00\r\n";
    for (const auto& k : h.keys) {
        out += L"\r\n[" + k.path + L"]\r\n";
        for (const auto& [name, v] : k.values) {
            out += name.empty() ? L"@" : L"\"" + Escape(name) + L"\"";
            if (v.type == REG_DWORD) {
                wchar_t buf[16];
                swprintf(buf, 16, L"%08x", v.number);
                out += L"=dword:" + std::wstring(buf) + L"\r\n";
            } else {
                out += L"=\"" + Escape(v.text) + L"\"\r\n";
            }
        }
    }
    std::wstring folder = L"C:\\Windows\\System32\\config";
    for (std::wstring f : {L"C:\\Windows", L"C:\\Windows\\System32", folder.c_str()})
        if (!vb::Fso::FolderExists(f)) vb::Fso::CreateFolder(f);
    std::string bytes = vb::To_Utf8(out);
    Hive_Memo& m = Memo();
    m.valid = false;
    vb::Write_All_Bytes(k_File, bytes);
    m.bytes = std::move(bytes);
    m.hive = h;
    m.valid = true;
}

bool Root_Path(HKEY key, std::wstring& path) {
    if (key == HKEY_CLASSES_ROOT) path = L"HKEY_CURRENT_USER\\Software\\Classes";
    else if (key == HKEY_CURRENT_USER) path = L"HKEY_CURRENT_USER";
    else if (key == HKEY_LOCAL_MACHINE) path = L"HKEY_LOCAL_MACHINE";
    else {
        auto it = g_reg.handles.find(reinterpret_cast<uintptr_t>(key));
        if (it == g_reg.handles.end()) return false;
        path = it->second;
    }
    return true;
}

std::wstring Join(const std::wstring& root, std::wstring_view sub) {
    while (!sub.empty() && sub.front() == L'\\') sub.remove_prefix(1);
    while (!sub.empty() && sub.back() == L'\\') sub.remove_suffix(1);
    return sub.empty() ? root : root + L"\\" + std::wstring(sub);
}

bool Is_Root(const std::wstring& path) { return path.find(L'\\') == std::wstring::npos; }

HKEY New_Key_Handle(const std::wstring& path) {
    uintptr_t h = g_reg.next++;
    g_reg.handles[h] = path;
    return reinterpret_cast<HKEY>(h);
}

// Runs a step on the hive; a file error becomes ERROR_ACCESS_DENIED, as the registry reports
// failures by return code only.
template <class F>
long Guarded(F&& f) {
    try {
        return f();
    } catch (const vb::Vb_Error&) {
        return ERROR_ACCESS_DENIED;
    }
}

}  // namespace

long RegCreateKeyExW(HKEY root, std::wstring_view sub_key, HKEY* result, unsigned long* disposition) {
    std::wstring base;
    if (!result || !Root_Path(root, base)) return ERROR_INVALID_HANDLE;
    return Guarded([&] {
        std::wstring path = Join(base, sub_key);
        Hive h = Load();
        bool made = false;
        // The key and every missing parent.
        for (size_t p = base.size(); p != std::wstring::npos;) {
            p = path.find(L'\\', p + 1);
            std::wstring part = p == std::wstring::npos ? path : path.substr(0, p);
            if (part.size() > base.size() && !Is_Root(part) && !h.Find(part)) {
                h.keys.push_back(Make_Key(part));
                made = true;
            }
        }
        if (made) Save(h);
        if (disposition) *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        *result = New_Key_Handle(path);
        return ERROR_SUCCESS;
    });
}

long RegOpenKeyExW(HKEY root, std::wstring_view sub_key, HKEY* result) {
    std::wstring base;
    if (!result || !Root_Path(root, base)) return ERROR_INVALID_HANDLE;
    return Guarded([&] {
        std::wstring path = Join(base, sub_key);
        const Hive& h = Load();
        if (!Is_Root(path) && !h.Find(path)) return ERROR_FILE_NOT_FOUND;
        *result = New_Key_Handle(path);
        return ERROR_SUCCESS;
    });
}

long RegCloseKey(HKEY key) {
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    return g_reg.handles.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegSetValueExW(HKEY key, std::wstring_view name, const Reg_Value& value) {
    std::wstring path;
    if (!Root_Path(key, path) || Is_Root(path)) return ERROR_INVALID_HANDLE;
    if (value.type != REG_SZ && value.type != REG_DWORD) return ERROR_INVALID_DATA;
    return Guarded([&] {
        Hive h = Load();
        Key* k = h.Find(path);
        if (!k) return ERROR_FILE_NOT_FOUND;  // deleted since it was opened
        for (auto& [n, v] : k->values)
            if (vb::Eq_Txt(n, name)) {
                v = value;
                Save(h);
                return ERROR_SUCCESS;
            }
        k->values.emplace_back(std::wstring(name), value);
        Save(h);
        return ERROR_SUCCESS;
    });
}

long RegQueryValueExW(HKEY key, std::wstring_view name, Reg_Value* value) {
    std::wstring path;
    if (!Root_Path(key, path)) return ERROR_INVALID_HANDLE;
    return Guarded([&] {
        const Hive& h = Load();
        const Key* k = h.Find(path);
        if (!k) return ERROR_FILE_NOT_FOUND;
        for (const auto& [n, v] : k->values)
            if (vb::Eq_Txt(n, name)) {
                if (value) *value = v;
                return ERROR_SUCCESS;
            }
        return ERROR_FILE_NOT_FOUND;
    });
}

long RegDeleteValueW(HKEY key, std::wstring_view name) {
    std::wstring path;
    if (!Root_Path(key, path)) return ERROR_INVALID_HANDLE;
    return Guarded([&] {
        Hive h = Load();
        Key* k = h.Find(path);
        if (!k) return ERROR_FILE_NOT_FOUND;
        auto n = std::erase_if(k->values, [&](const auto& p) { return vb::Eq_Txt(p.first, name); });
        if (!n) return ERROR_FILE_NOT_FOUND;
        Save(h);
        return ERROR_SUCCESS;
    });
}

static long Delete_Key(HKEY root, std::wstring_view sub_key, bool tree) {
    std::wstring base;
    if (!Root_Path(root, base)) return ERROR_INVALID_HANDLE;
    return Guarded([&] {
        std::wstring path = Join(base, sub_key);
        if (Is_Root(path)) return ERROR_ACCESS_DENIED;
        Hive h = Load();
        if (!h.Find(path)) return ERROR_FILE_NOT_FOUND;
        std::wstring prefix = vb::Fold_Txt(path + L"\\");
        bool has_sub = false;
        for (const auto& k : h.keys)
            if (k.fold.rfind(prefix, 0) == 0) has_sub = true;
        if (has_sub && !tree) return ERROR_ACCESS_DENIED;
        std::wstring self = vb::Fold_Txt(path);
        std::erase_if(h.keys, [&](const Key& k) { return k.fold == self || k.fold.rfind(prefix, 0) == 0; });
        Save(h);
        return ERROR_SUCCESS;
    });
}

long RegDeleteKeyW(HKEY root, std::wstring_view sub_key) { return Delete_Key(root, sub_key, false); }
long RegDeleteTreeW(HKEY root, std::wstring_view sub_key) { return Delete_Key(root, sub_key, true); }

long RegEnumKeyExW(HKEY key, unsigned long index, std::wstring* name) {
    std::wstring path;
    if (!Root_Path(key, path)) return ERROR_INVALID_HANDLE;
    return Guarded([&] {
        const Hive& h = Load();
        std::wstring prefix = vb::Fold_Txt(path + L"\\");
        unsigned long n = 0;
        for (const auto& k : h.keys) {
            const std::wstring& f = k.fold;
            if (f.rfind(prefix, 0) != 0 || f.find(L'\\', prefix.size()) != std::wstring::npos) continue;
            if (n++ == index) {
                if (name) *name = k.path.substr(path.size() + 1);
                return ERROR_SUCCESS;
            }
        }
        return ERROR_NO_MORE_ITEMS;
    });
}

}  // namespace win32
