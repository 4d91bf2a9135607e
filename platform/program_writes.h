// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Text the program writes into its fields is never the user's typing: while ProgramWrites is
// marked, the window does not hand change notifications to its handlers. The field helpers here
// write and read the calculator's fields under that mark; they know nothing of what the texts
// mean.
#pragma once

#include <string>
#include <string_view>

class QLineEdit;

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
  // box is open, is the user's again.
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

// Shows text in a field unless it shows it already. A field the user is in keeps the caret as
// far from the end as it was, so that a text the program rewrites ("01" becoming "1") does not
// throw the caret about.
void ShowFieldText(QLineEdit& field, std::string_view text);
void ShowFieldNumber(QLineEdit& field, int value);

// Reads a signed decimal integer. A text that is not one keeps the value: the user is told, and
// the field shows the value kept, selected, with the focus, ready to be typed over.
bool ReadFieldNumber(QLineEdit& field, int& value, ProgramWrites& writes);

// The text the user is told when an integer field holds something else.
inline constexpr std::string_view kIntegerRequiredMessage = "Please enter an integer.";
