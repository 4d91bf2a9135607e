// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Every layout the program knows in this run: the built-ins, the user's files and the registers of
// the SVD files opened, found by name for the Inspector and for the terminal alike.
#pragma once

#include <QString>

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "layouts/layout_files.h"
#include "layouts/svd_reader.h"

class LayoutCatalog {
 public:
  // The built-ins and the layouts of the user's folder (read now).
  static LayoutCatalog WithUserFiles(const QString& folder);

  const std::vector<Layout>& Layouts() const { return m_layouts; }
  const std::vector<LayoutFileError>& FileErrors() const { return m_fileErrors; }
  // Adds the registers of an SVD file; the device's error when it has one, else empty. Pointers
  // that Find gave before may no longer hold.
  std::string AddSvdFile(const QString& path);
  // Adds layouts read elsewhere (an SVD file's registers the Inspector has read and shown).
  // Pointers into Layouts() may no longer hold.
  void AddLayouts(std::vector<Layout> layouts) {
    m_layouts.insert(m_layouts.end(), std::make_move_iterator(layouts.begin()),
                     std::make_move_iterator(layouts.end()));
  }
  // A layout by its name, or for "FILE.svd:PERIPHERAL.REGISTER" the register of that file (read
  // then); nullptr with the reason in error. A name not found as it is written is found without
  // case, where only one layout has it. The register of a file read here stays with the catalog
  // and is not among Layouts().
  const Layout* Find(const std::string& name, std::string* error);

 private:
  std::vector<Layout> m_layouts;
  std::vector<LayoutFileError> m_fileErrors;
  std::deque<Layout> m_opened;  // registers Find read from SVD files; a deque keeps them in place
};
