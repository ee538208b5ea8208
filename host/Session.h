// One run of the host program: the editor, the spreadsheet host with the open workbook, the
// command table and where output goes.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/office/Excel.h"
#include "platform/office/Word.h"
#include "platform/vbe/Vbe.h"

namespace host {

struct Session;

// A command's words after its name; `rest` is the text behind the name as typed (for "type").
struct Args {
    std::vector<std::wstring> words;
    std::wstring rest;
    size_t Count() const { return words.size(); }
    const std::wstring& operator[](size_t i) const { return words[i]; }
};

// Thrown by a command for a bad argument; the session prints it as one line.
struct Usage_Error {
    std::wstring text;
};

struct Command {
    std::wstring name;
    std::wstring usage;  // "show <module> [from [to]]"
    std::wstring help;   // one line
    size_t min_args = 0, max_args = 0;
    std::function<void(Session&, const Args&)> run;
    // The command takes the text behind its name whole, as one word (Typed_Text), not split into words.
    bool whole_text = false;
};

class Command_Table {
public:
    void Add(Command c);
    void Alias(const std::wstring& alias, const std::wstring& name);
    const Command* Find(const std::wstring& name) const;  // case-insensitive
    const std::vector<Command>& All() const { return commands_; }

private:
    std::vector<Command> commands_;
    std::map<std::wstring, std::wstring> aliases_;
};

// One registration function per family of commands; a later family adds its own function here and
// calls it from Make_Commands (host/Commands.cpp).
void Add_Code_Commands(Command_Table& t);     // modules, show, goto, select, type, key
void Add_Bar_Commands(Command_Table& t);      // bars, click
void Add_Session_Commands(Command_Table& t);  // help, echo, wait, windows, addins, connect, save, quit
void Add_Analysis_Commands(Command_Table& t);      // records
void Add_Caret_Commands(Command_Table& t);         // where
void Add_Edit_Commands(Command_Table& t);          // indent
void Add_Word_Commands(Command_Table& t);          // wstart, wlist, wprint, wopen, wsaveas, wclose, wsearch, wend
void Add_Tool_Commands(Command_Table& t);          // tools, tool
void Add_Answer_Commands(Command_Table& t);        // answer, in
void Add_Window_Commands(Command_Table& t);        // press, hover, mouse, wheel
void Add_Design_Commands(Command_Table& t);        // design, pick
void Add_Shot_Commands(Command_Table& t);          // shot
// The desktop window a name means: "main" the editor's main window, "code" the active code window, a
// shown window of the add-in by its form name, else a shown top-level window by its caption ("文書1 -
// Microsoft Word"); a usage error when none is shown.
long Window_Named(Session& s, const std::wstring& name);
void Add_Menu_Commands(Command_Table& t);          // choose
Command_Table Make_Commands();

// An answer a script queued for the next message box, add-in message window or common dialog.
struct Queued_Answer {
    enum Kind { Button, Colour, Folder, File, Font } kind = Button;
    std::wstring text;  // the button ("yes", a caption), the colour RRGGBB, the path, the font "<face> <points>"
};

// A command line queued for a form's next showing ("in Frm_Jump: type 12").
struct Form_Line {
    std::wstring form;
    std::wstring line;
    const void* object = nullptr;  // the form's instance when queued (nullptr: none yet)
    unsigned long showings = 0;    // how often it had been shown then
};

struct Session {
    std::shared_ptr<vbe::VBE> vbe;
    std::shared_ptr<office::Application> app;
    std::shared_ptr<office::Workbook> workbook;                  // the first one opened
    std::vector<std::shared_ptr<office::Workbook>> workbooks;    // every workbook opened, in order
    std::vector<office::word::Application> word_apps;  // word processor instances met, in order
    Command_Table commands;
    std::ostream& out;
    bool interactive = false;
    bool quit = false;
    size_t messages_shown = 0;

    explicit Session(std::ostream& o) : out(o) {}
    // Where command lines come from (the script or the terminal): false at the end. A line a pop-up
    // menu looked at and left waits in `lines_back` and comes first.
    std::function<bool(std::wstring&)> read_line;
    std::deque<std::wstring> lines_back;
    bool Next_Line(std::wstring& line);
    // Prints a line taken from the script as it runs ("quillet> <line>"; the terminal echoes its own).
    void Echo_Line(const std::wstring& line);
    void Print(const std::wstring& line);  // one line, UTF-8
    // Runs one command line; errors become one line of output. Returns false after "quit".
    bool Run_Line(const std::wstring& line);
    // Prints the editor's messages that were not shown yet.
    void Show_Messages();
    // Prints what the help calls made since the last time were asked to open ("help: contents of …").
    void Show_Help_Calls();
    size_t processes_shown = 0;
    // The active code pane; raises a usage error when none is open.
    std::shared_ptr<vbe::CodePane> Pane();
    // Saves the edited modules of every workbook, disconnects the add-ins and saves what they
    // changed. False, with the error printed and nothing disconnected, when the modules could not
    // be saved: the edits stay in the editor. False too, with `closed` set, when an add-in showed a
    // stop box while it disconnected (it could not save something of its own).
    bool Close();
    // Saves every workbook's edited modules (all: every module); returns the number of files.
    long Save_All(bool all);
    // The project a command names ("" or omitted: the active project); a usage error when none.
    std::shared_ptr<vbe::VBProject> Project(const std::wstring& name = L"");
    bool closed = false;
    int exit_status = 0;  // 1 after a quit whose save failed in a script
    long errors = 0;      // lines printed as "error: ..."; a script that printed any ends with status 1
    std::deque<Queued_Answer> answers;  // taken in order by whatever asks next
    std::vector<Form_Line> form_lines;  // in the order queued
    int mouse_x = 40, mouse_y = 40;     // the pointer in the code window, pixels
    long mouse_held = 0;                // the window a `mouse down` pressed on, until `mouse up`
    // Plays the lines queued for a modeless form that has been shown since (after each command).
    void Play_Form_Lines();
    // The notice told ("notice: <text>") and when, until it has faded: then, after the command,
    // "the notice faded after <ms> ms".
    std::wstring notice;
    unsigned long notice_since = 0;
    void Tell_Notice_Gone();
    // With a folder for pictures (--shots), writes the main window when its caption changes and each
    // form of the add-in at each showing, numbered in the order taken (host/Cmd_Shot.cpp).
    std::string shots_dir;
    void Take_Shots();
    // The next numbered picture of the folder for pictures: "<folder>/NN-<name>.png".
    std::string Next_Shot(const std::wstring& name);
    std::wstring main_caption;  // of the last picture of the main window
    long shots_taken = 0;
    std::vector<std::pair<const void*, unsigned long>> shots_seen;  // each form shot, at which showing
};

// What a person sees change while a command runs: the add-in's windows that come on screen and, for
// the mouse and time (`pointer`), the shape of the pointer. Made before the command; Tell() prints
// "window shown: <form> "<caption>"" and "pointer: <shape>" for what changed.
class Screen_Watch {
public:
    explicit Screen_Watch(Session& s, bool pointer = false);
    void Tell();

private:
    Session& s_;
    bool pointer_;
    std::vector<std::pair<const void*, unsigned long>> shown_;  // each loaded form, how often shown
    long cursor_ = 0;
};

// A person's press in the code window never comes inside the half second in which an analysis has
// taken the add-in's message hook off (their hand takes that long): the clock first moves on to the
// hook-switch timer's next tick, and what falls due meanwhile runs. Keys, and the editor's own
// navigation (goto), do not wait.
void Reach_Hook_Tick();

// Installs the answerer of modal forms and the source of answers for message boxes and dialogs.
void Install_Answerer(Session& s);
// Installs the answerer of the add-in's pop-up menus: the menu is printed and the next command line,
// when it is `choose <entry>` (or `press` of one of its entries), chooses in it (host/Cmd_Menu.cpp).
void Install_Popup_Answer(Session& s);

// An entry of the add-in library by its name (core/Hst_Ent.h declares them all):
// Entry<decltype(Dmp_Tol_Frm)>("Dmp_Tol_Frm"). A usage error when the library is not loaded.
void* Find_Entry(const char* name);
template <class Fn>
Fn* Entry(const char* name) {
    return reinterpret_cast<Fn*>(Find_Entry(name));
}

// Splits a command line into words: blanks separate, "..." quotes (with \" and \\ inside).
Args Parse_Args(const std::wstring& text);
// The text a command that takes its text whole (`type`) means: a text that begins and ends with a double
// quote is what lies between the first and the last quote, quotes and blanks inside kept as they stand;
// any other text is itself. So every text can be given: quoted, it keeps its blanks and its quotes.
std::wstring Typed_Text(const std::wstring& rest);

}  // namespace host
