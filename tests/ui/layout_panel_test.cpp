// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector's named fields, driven as a user would: a layout chosen for A, the fields read
// and written in place, the diagram's bits clicked, an SVD file opened and a register picked.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include "engine/layout.h"
#include "tests/ui/calc_fixture.h"
#include "ui/inspector.h"
#include "ui/layout_panel.h"
#include "ui/register_diagram.h"
#include "ui/svd_picker.h"

#ifndef BITMILL_SVD_DATA
#error "BITMILL_SVD_DATA names the folder of the test files"
#endif

namespace {

class LayoutPanelTest : public CalcWindowTest {
 protected:
  LayoutPanel* Panel() {
    Command(IDM_INSPECTOR);
    Pump();
    return dlg->InspectorWindow()->Layouts();
  }
  // The field's line as the list shows it, and its hexadecimal.
  static std::string Line(LayoutPanel* panel, const std::string& name) {
    QTreeWidget* fields = panel->Fields();
    for (int k = 0; k < fields->topLevelItemCount(); ++k) {
      const QString text = fields->topLevelItem(k)->text(0);
      if (text.startsWith(QString::fromStdString(name + ":"))) {
        return text.toStdString();
      }
    }
    return {};
  }
  static int FieldIndex(LayoutPanel* panel, const std::string& name) {
    const Layout* chosen = panel->Chosen();
    for (std::size_t k = 0; chosen && k < chosen->fields.size(); ++k) {
      if (chosen->fields[k].name == name) {
        return static_cast<int>(k);
      }
    }
    return -1;
  }
  // Enter on the field's line, the text typed over the editor's, and Enter again.
  void EditInPlace(LayoutPanel* panel, const std::string& name, const QString& text) {
    QTreeWidget* fields = panel->Fields();
    QTreeWidgetItem* item = fields->topLevelItem(FieldIndex(panel, name));
    ASSERT_NE(item, nullptr);
    QApplication::setActiveWindow(fields->window());
    fields->setFocus();
    fields->setCurrentItem(item);
    QTest::keyClick(fields, Qt::Key_Return);
    Pump();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, fields);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->selectAll();
    }
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    Pump();
  }
};

TEST_F(LayoutPanelTest, NoneAtFirstAndEachRegisterKeepsItsChoice) {
  LayoutPanel* panel = Panel();
  EXPECT_EQ(panel->LayoutChoice()->currentText(), "None");
  EXPECT_FALSE(panel->Fields()->isVisible());
  EXPECT_FALSE(panel->Diagram()->isVisible());
  ASSERT_TRUE(panel->ChooseLayout("x86 RFLAGS"));
  EXPECT_TRUE(panel->Fields()->isVisible());
  EXPECT_TRUE(panel->Diagram()->isVisible());

  dlg->InspectorWindow()->FollowChoice()->setCurrentIndex(kRowB);
  Pump();
  EXPECT_EQ(panel->LayoutChoice()->currentText(), "None");
  ASSERT_TRUE(panel->ChooseLayout("Unix st_mode"));
  dlg->InspectorWindow()->FollowChoice()->setCurrentIndex(kRowA);
  Pump();
  EXPECT_EQ(panel->LayoutChoice()->currentText(), "x86 RFLAGS");
}

// The lines follow the register as it is typed, and a value written in place changes the field's
// bits alone; one too wide is refused with the editor left open, and nothing changes.
TEST_F(LayoutPanelTest, FieldsAreReadAndWrittenInPlace) {
  LayoutPanel* panel = Panel();
  ASSERT_TRUE(panel->ChooseLayout("x86 RFLAGS"));
  ClearAndType(IDC_A_HEX, "3246");  // IOPL 3, IF, ZF, PF, ...
  Pump();
  EXPECT_EQ(Line(panel, "IOPL"), "IOPL: 3");
  EXPECT_EQ(Line(panel, "ZF"), "ZF: 1");
  EXPECT_EQ(Line(panel, "CF"), "CF: 0");

  // F1 on a field's line shows what the field is for, and a reader has it as the description.
  QTreeWidgetItem* iopl = panel->Fields()->topLevelItem(FieldIndex(panel, "IOPL"));
  const QString description =
      QString::fromStdString(panel->Chosen()->fields[FieldIndex(panel, "IOPL")].description);
  ASSERT_FALSE(description.isEmpty());
  EXPECT_EQ(iopl->data(0, Qt::AccessibleDescriptionRole).toString(), description);
  panel->Fields()->setCurrentItem(iopl);
  QTest::keyClick(panel->Fields(), Qt::Key_F1);
  EXPECT_EQ(QToolTip::text(), description);

  EditInPlace(panel, "IOPL", "1");
  EXPECT_EQ(dlg->State().m_regA, 0x1246u);
  EXPECT_EQ(Text(IDC_A_HEX), "1246");
  EXPECT_EQ(dlg->InspectorWindow()->Recent()->AccessibleText(0), "0x1246, field x86 RFLAGS.IOPL");

  EditInPlace(panel, "IOPL", "4");
  EXPECT_EQ(dlg->State().m_regA, 0x1246u);
  EXPECT_TRUE(panel->Message()->isVisible());
  EXPECT_TRUE(panel->Message()->text().contains("does not fit in IOPL"))
      << panel->Message()->text().toStdString();
  EXPECT_NE(QApplication::focusWidget(), panel->Fields());  // the editor is still open
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0x1246u);

  // An expression works as the expression line's does, with the registers by name.
  EditInPlace(panel, "IOPL", "A >> 13");
  EXPECT_EQ(dlg->State().m_regA, 0x0246u);
}

// A signed field takes a negative value, and a field of value names takes a name.
TEST_F(LayoutPanelTest, SignedFieldsAndValueNames) {
  LayoutPanel* panel = Panel();
  ASSERT_TRUE(panel->ChooseLayout("RISC-V I-type"));
  ClearAndType(IDC_A_HEX, "FF010093");  // addi x1, x2, -16
  Pump();
  EXPECT_NE(Line(panel, "imm").find("-16"), std::string::npos) << Line(panel, "imm");
  EditInPlace(panel, "imm", "-1");
  EXPECT_EQ(dlg->State().m_regA, 0xFFF10093u);

  ASSERT_TRUE(panel->ChooseLayout("Unix st_mode"));
  ClearAndType(IDC_A_HEX, "81ED");  // a regular file, rwxr-xr-x
  Pump();
  const Layout* mode = panel->Chosen();
  ASSERT_NE(mode, nullptr);
  EXPECT_NE(Line(panel, mode->fields.back().name).find("rwxr-xr-x"), std::string::npos);
}

// A click on a bit of the diagram toggles it, as an LED click does; the diagram draws the value.
TEST_F(LayoutPanelTest, TheDiagramTogglesABitAndFollowsTheRegister) {
  LayoutPanel* panel = Panel();
  ASSERT_TRUE(panel->ChooseLayout("AArch64 NZCV"));
  RegisterDiagram* diagram = panel->Diagram();
  const QRect cell = diagram->CellOf(30);
  EXPECT_EQ(diagram->BitAt(cell.center()), 30);
  // Bits 15 to 0 name no field: one strip, with no cells to click.
  EXPECT_TRUE(diagram->CellOf(5).isNull());
  EXPECT_EQ(diagram->BitAt(QPoint(cell.center().x(), diagram->height() - 3)), -1);
  EXPECT_LT(diagram->height(), 2 * (diagram->CellOf(16).bottom() + 1));
  QTest::mouseClick(diagram, Qt::LeftButton, {}, cell.center());
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0x40000000u);
  EXPECT_EQ(Line(panel, "Z"), "Z: 1");
  EXPECT_EQ(LedValue(), 0x40000000u);
  // Space toggles the bit the arrow keys chose.
  diagram->setFocus();
  QTest::keyClick(diagram, Qt::Key_Left);
  QTest::keyClick(diagram, Qt::Key_Space);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, 0xC0000000u);
}

TEST_F(LayoutPanelTest, CopiesTheFieldsAsLinesAndAsC) {
  LayoutPanel* panel = Panel();
  ASSERT_TRUE(panel->ChooseLayout("AArch64 NZCV"));
  ClearAndType(IDC_A_HEX, "60000000");
  Pump();
  QTest::mouseClick(panel->CopyFieldsButton(), Qt::LeftButton);
  const QString lines = QApplication::clipboard()->text();
  EXPECT_TRUE(lines.contains("Z = 1")) << lines.toStdString();
  EXPECT_TRUE(lines.contains("N = 0")) << lines.toStdString();
  QTest::mouseClick(panel->CopyCButton(), Qt::LeftButton);
  const QString code = QApplication::clipboard()->text();
  EXPECT_TRUE(code.contains("(1u << 30)")) << code.toStdString();
  EXPECT_TRUE(code.contains("(1u << 29)")) << code.toStdString();
}

// The vendor's example file: TIMER0.CR picked by typing, its fields read by their value names, a
// field written by a value name into its bits alone, and the register's reset value put.
TEST_F(LayoutPanelTest, AnSvdFileOpensAndItsRegisterIsPickedReadAndWritten) {
  LayoutPanel* panel = Panel();
  // The picker runs modal: it is answered from the event loop, as a user answers it.
  bool picked = false;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* picker = qobject_cast<SvdPicker*>(window);
      if (picker && picker->isVisible()) {
        answer.stop();
        QTest::keyClicks(picker->Filter(), "timer0.cr");
        QTest::keyClick(picker->Filter(), Qt::Key_Return);
        picked = true;
        return;
      }
    }
  });
  answer.start();
  ASSERT_TRUE(panel->OpenSvdFile(QStringLiteral(BITMILL_SVD_DATA "/ARM_Example.svd")));
  ASSERT_TRUE(picked);
  ASSERT_NE(panel->Chosen(), nullptr);
  EXPECT_EQ(panel->Chosen()->name, "TIMER0.CR");
  EXPECT_EQ(panel->LayoutChoice()->currentText(), "TIMER0.CR");

  ClearAndType(IDC_A_HEX, "24");
  Pump();
  EXPECT_EQ(Line(panel, "MODE"), "MODE: 2, Single_MATCH");
  EXPECT_EQ(Line(panel, "CNT"), "CNT: 1, Count_DOWN");

  EditInPlace(panel, "CNT", "Toggle");
  EXPECT_EQ(dlg->State().m_regA, 0x28u);  // bits 3:2 from 1 to 2, every other bit kept
  EXPECT_EQ(Line(panel, "CNT"), "CNT: 2, Toggle");
  EXPECT_EQ(dlg->InspectorWindow()->Recent()->AccessibleText(0), "0x28, field CR.CNT");

  // Its registers stay among the choices, for B too.
  EXPECT_GE(panel->LayoutChoice()->findText("TIMER1.CR"), 0);
  ASSERT_TRUE(panel->ResetButton()->isVisible());
  QTest::mouseClick(panel->ResetButton(), Qt::LeftButton);
  Pump();
  EXPECT_EQ(dlg->State().m_regA, *panel->Chosen()->resetValue);
}

// A file the reader refuses leaves the choice as it was and says why, naming the file.
TEST_F(LayoutPanelTest, ARefusedSvdFileSaysWhy) {
  LayoutPanel* panel = Panel();
  QTemporaryDir folder;
  QFile bad(folder.filePath("bad.svd"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<device><name>x</name><peripherals><peripheral>");
  bad.close();
  EXPECT_FALSE(panel->OpenSvdFile(bad.fileName()));
  EXPECT_TRUE(panel->Message()->isVisible());
  EXPECT_TRUE(panel->Message()->text().contains("bad.svd"))
      << panel->Message()->text().toStdString();
  EXPECT_EQ(panel->Chosen(), nullptr);
}

// The user's layout files are read as the Inspector opens: a file with an error is named in it
// with its line, and the layouts of the other files are there to choose.
TEST_F(LayoutPanelTest, AFaultyLayoutFileIsNamedAndTheOthersLoad) {
  QTemporaryDir config;
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QDir().mkpath(config.filePath("bitmill64/layouts"));
  const auto write = [&](const char* name, const QByteArray& text) {
    QFile file(config.filePath(QStringLiteral("bitmill64/layouts/") + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  write("bad.toml", "[[layout]]\nname = \"Bad\"\nwidth = 99\n");
  write("good.toml",
        "[[layout]]\nname = \"My flags\"\nwidth = 8\n"
        "[[layout.field]]\nname = \"ON\"\nbits = 0\n");
  LayoutPanel* panel = Panel();
  qputenv("XDG_CONFIG_HOME", before);
  EXPECT_TRUE(panel->FileErrors()->isVisible());
  EXPECT_TRUE(panel->FileErrors()->text().contains("bad.toml:3:"))
      << panel->FileErrors()->text().toStdString();
  ASSERT_TRUE(panel->ChooseLayout("My flags"));
  ClearAndType(IDC_A_HEX, "1");
  Pump();
  EXPECT_EQ(Line(panel, "ON"), "ON: 1");
}

}  // namespace
