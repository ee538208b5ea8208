// One run of the host program: the editor, the spreadsheet host with the open workbook, the
// command table and where output goes.
#pragma once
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
Command_Table Make_Commands();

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
    void Print(const std::wstring& line);  // one line, UTF-8
    // Runs one command line; errors become one line of output. Returns false after "quit".
    bool Run_Line(const std::wstring& line);
    // Prints the editor's messages that were not shown yet.
    void Show_Messages();
    // The active code pane; raises a usage error when none is open.
    std::shared_ptr<vbe::CodePane> Pane();
    // Saves the edited modules of every workbook, disconnects the add-ins and saves what they
    // changed. False, with the error printed and nothing disconnected, when the modules could not
    // be saved: the edits stay in the editor.
    bool Close();
    // Saves every workbook's edited modules (all: every module); returns the number of files.
    long Save_All(bool all);
    // The project a command names ("" or omitted: the active project); a usage error when none.
    std::shared_ptr<vbe::VBProject> Project(const std::wstring& name = L"");
    bool closed = false;
    int exit_status = 0;  // 1 after a quit whose save failed in a script
};

// Boxes and modal forms of the add-in are printed and take their default button, as a person
// pressing Enter would (the button marked Default, else the one with the focus, else the first in
// tab order); a form that stays up after a few answers is left to fail.
void Answer_As_Enter(Session& s);

// Splits a command line into words: blanks separate, "..." quotes (with \" and \\ inside).
Args Parse_Args(const std::wstring& text);

}  // namespace host
