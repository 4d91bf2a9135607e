// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/layout_catalog.h"

#include <algorithm>
#include <cctype>

#include "engine/builtin_layouts.h"

namespace {

// Collects layouts from several sources into one list and finds one by name. Find tries the exact
// name first, then the "FILE.svd:REGISTER" form, which reads that file on the spot, and last a
// search without case. Failures come back as text for the user: AddSvdFile returns it, and Find
// writes it through its error pointer.
bool SameWithoutCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Where "FILE.svd:" ends in the name, or npos.
std::size_t SvdNameEnd(const std::string& name) {
  // Every colon is tried, so that one after a drive letter does not end the search: in
  // "C:\x.svd:P.R" the colon at 1 is passed over and the one at 8 follows ".svd".
  for (std::size_t at = name.find(':'); at != std::string::npos; at = name.find(':', at + 1)) {
    if (at >= 4 && SameWithoutCase(name.substr(at - 4, 4), ".svd")) {
      return at;
    }
  }
  return std::string::npos;
}

}  // namespace

LayoutCatalog LayoutCatalog::WithUserFiles(const QString& folder) {
  LayoutCatalog catalog;
  catalog.m_layouts = BuiltInLayouts();
  LayoutFiles files = ReadLayoutFolder(folder);
  for (Layout& layout : files.layouts) {
    catalog.m_layouts.push_back(std::move(layout));
  }
  catalog.m_fileErrors = std::move(files.errors);
  return catalog;
}

std::string LayoutCatalog::AddSvdFile(const QString& path) {
  SvdDevice device = ReadSvdFile(path);
  if (!device.error.empty()) {
    return device.error;
  }
  for (Layout& layout : device.registers) {
    m_layouts.push_back(std::move(layout));
  }
  return {};
}

const Layout* LayoutCatalog::Find(const std::string& name, std::string* error) {
  // The caller may pass a null error when the reason does not matter.
  const auto fail = [error](std::string why) -> const Layout* {
    if (error != nullptr) {
      *error = std::move(why);
    }
    return nullptr;
  };
  // The exact name wins, so two layouts that differ only in case can both be reached.
  for (const Layout& layout : m_layouts) {
    if (layout.name == name) {
      return &layout;
    }
  }
  if (const std::size_t end = SvdNameEnd(name); end != std::string::npos) {
    const std::string file = name.substr(0, end);
    const std::string registerName = name.substr(end + 1);
    // A name of this form is settled here, by a register or an error, and does not go on to the
    // search without case. The register's name must match in case.
    SvdDevice device = ReadSvdFile(QString::fromStdString(file));
    if (!device.error.empty()) {
      return fail(device.error);
    }
    for (Layout& layout : device.registers) {
      if (layout.name == registerName) {
        m_opened.push_back(std::move(layout));
        return &m_opened.back();
      }
    }
    return fail(file + " has no register named '" + registerName + "'");
  }
  std::vector<const Layout*> matches;
  for (const Layout& layout : m_layouts) {
    if (SameWithoutCase(layout.name, name)) {
      matches.push_back(&layout);
    }
  }
  if (matches.size() == 1) {
    return matches.front();
  }
  if (matches.empty()) {
    return fail("no layout is named '" + name + "'");
  }
  // Two or more layouts match, so none is picked and the message lists them all.
  std::string names;
  for (const Layout* layout : matches) {
    names += (names.empty() ? "'" : ", '") + layout->name + "'";
  }
  return fail("'" + name + "' could be any of " + names);
}
