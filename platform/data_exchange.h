// The data exchange: a dialog's DoDataExchange names its bindings in order, and the same walk
// copies members into controls or controls into members. What the exchange writes into a control
// is the program's text, never the user's typing: ProgramWrites says when that is going on.
#pragma once

#include <string>
#include <string_view>

class CWnd;
class ControlHost;

// Whether the program itself is writing into the controls: change notifications raised then are
// not the user's typing.
class ProgramWrites {
 public:
  bool Active() const { return m_depth > 0; }

  // Marks the program's writing for as long as it lives.
  class Scope {
   public:
    explicit Scope(ProgramWrites& writes) : m_writes(writes) { ++m_writes.m_depth; }
    ~Scope() { --m_writes.m_depth; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ProgramWrites& m_writes;
  };

  // Takes one such mark back for as long as it lives: what the user does then, while a message
  // box of the exchange is open, is the user's again.
  class Pause {
   public:
    explicit Pause(ProgramWrites& writes) : m_writes(writes) { --m_writes.m_depth; }
    ~Pause() { ++m_writes.m_depth; }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    ProgramWrites& m_writes;
  };

 private:
  int m_depth = 0;
};

class CDataExchange {
 public:
  CDataExchange(ControlHost& host, ProgramWrites& writes, bool saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_host(host), m_writes(writes), m_scope(writes) {}
  const bool m_bSaveAndValidate;  // true: controls to members
  bool Failed() const { return m_failed; }

 private:
  friend void DDX_Text(CDataExchange&, int, std::string&);
  friend void DDX_Text(CDataExchange&, int, int&);
  friend void DDX_Control(CDataExchange&, int, CWnd&);
  ControlHost& m_host;
  ProgramWrites& m_writes;
  ProgramWrites::Scope m_scope;
  bool m_failed = false;
};

// An edit's text. A field the user is in keeps the caret as far from the end as it was.
void DDX_Text(CDataExchange& dx, int id, std::string& value);
// A signed decimal integer; a text that is not one fails the exchange: the user is told, the
// focus goes back into the edit and the member keeps its value.
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Control(CDataExchange& dx, int id, CWnd& control);

// The text the kit shows when an integer field holds something else.
inline constexpr std::string_view kIntegerRequiredMessage = "Please enter an integer.";
