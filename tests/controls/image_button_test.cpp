// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The image button as the owner-drawn controls of a kit dialog.
#include "controls/image_button.h"

#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "res/resource_ids.h"
#include "tests/support/gui_helpers.h"

namespace {

constexpr int kButton = 100;
constexpr int kFaceless = 101;
constexpr int kOtherLook = 102;
constexpr int kFirstLed = 200;
constexpr int kField = 300;
constexpr unsigned kImg = cs::kVisible | cs::kTabStop;

// One button, one without pictures, one for a second look, and a row of 64 LEDs 8 units apart
// whose 14-pixel pictures overlap their neighbours, as on the calculator's LED row.
const std::vector<ControlTemplate>& Controls() {
  static const std::vector<ControlTemplate> controls = [] {
    std::vector<ControlTemplate> c{
        {kButton, ControlKind::OwnerDrawButton, kImg, DlgRect(10, 40, 32, 12), "Button1"},
        {kFaceless, ControlKind::OwnerDrawButton, kImg, DlgRect(60, 40, 32, 12), "Button1"},
        {kOtherLook, ControlKind::OwnerDrawButton, kImg, DlgRect(220, 40, 8, 8), "Button1"},
        {kField, ControlKind::Edit, cs::kVisible | cs::kBorder | cs::kTabStop | cs::kRight,
         DlgRect(120, 40, 88, 14), "1234"},
    };
    for (int n = 0; n < 64; ++n) {
      c.push_back({kFirstLed + n, ControlKind::OwnerDrawButton, kImg,
                   DlgRect(8 * (63 - n), 0, 8, 8), "Button1"});
    }
    return c;
  }();
  return controls;
}

const DialogTemplate kTemplate{901, {512, 80},    "Image buttons", "MS Sans Serif",
                               8,   fs::kCaption, Controls()};

class ButtonDialog : public CDialog {
 public:
  ButtonDialog()
      : CDialog(kTemplate, nullptr,
                [this](QWidget* window) { return new CImageButton(window, *this); }) {}
  CImageButton* Button(int id) const { return static_cast<CImageButton*>(ControlWidget(id)); }

 protected:
  ControlColors OnCtlColor(int, ControlKind) override { return {{}, QColor(255, 228, 122)}; }
  bool OnInitDialog() override {
    for (int n = 0; n < 64; ++n) {
      Button(kFirstLed + n)->LoadStateBitmaps(n % 2 ? IDB_LED_ON : IDB_LED_OFF);
    }
    return true;
  }
};

QImage PictureOf(int id) {
  return QPixmap(PicturePath(id)).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Shown(QWidget* w) {
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class ImageButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.Create();
    for (int n = 0; n < 64; ++n) {
      paints.Watch(Widget(kFirstLed + n));
    }
    dialog.show();
    Pump(20);
  }
  QWidget* Widget(int id) { return dialog.ControlWidget(id); }

  ButtonDialog dialog;
  PaintCounter paints;
};

TEST_F(ImageButtonTest, TakesItsPictureSizeAtFirstPaintWithoutMoving) {
  QWidget* w = Widget(kButton);
  EXPECT_EQ(w->geometry(), QRect(15, 65, 48, 19));  // the template's size until it has a picture
  dialog.Button(kButton)->LoadStateBitmaps(IDB_AND, IDB_AND_SEL);
  Pump(20);
  EXPECT_EQ(w->geometry(), QRect(15, 65, 45, 19));

  w->resize(80, 40);  // anything else that resizes it is undone at the next paint
  Pump(20);
  EXPECT_EQ(w->geometry(), QRect(15, 65, 45, 19));
}

TEST_F(ImageButtonTest, ChoosesThePictureByState) {
  const struct {
    int normal, pressed, disabled;
    bool down, enabled;
    int expected;
  } cases[] = {
      {IDB_AND, IDB_AND_SEL, IDB_OR, false, true, IDB_AND},
      {IDB_AND, IDB_AND_SEL, IDB_OR, true, true, IDB_AND_SEL},
      {IDB_AND, IDB_AND_SEL, IDB_OR, true, false, IDB_OR},  // disabled comes first
      {IDB_AND, IDB_AND_SEL, 0, false, false, IDB_AND},     // no disabled picture: normal
      {IDB_AND, 0, 0, true, true, IDB_AND},                 // no pressed picture: normal
      {IDB_AND, 9999, IDB_OR, true, true, IDB_OR},  // a missing pressed picture moves the next up
      {IDB_AND, 9999, IDB_OR, false, false, IDB_AND},
  };
  CImageButton* w = dialog.Button(kButton);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.normal) + "/" + std::to_string(c.pressed) + "/" +
                 std::to_string(c.disabled) + (c.down ? " down" : "") +
                 (c.enabled ? "" : " disabled"));
    w->LoadStateBitmaps(c.normal, c.pressed, c.disabled);
    w->setEnabled(c.enabled);
    w->setDown(c.down);
    Pump(10);
    EXPECT_EQ(Shown(w), PictureOf(c.expected));
  }
  w->setDown(false);
  w->setEnabled(true);
}

TEST_F(ImageButtonTest, HoldingTheMouseDownShowsThePressedPicture) {
  dialog.Button(kButton)->LoadStateBitmaps(IDB_INFO, IDB_INFO_PRESSED);
  Pump(20);
  QWidget* w = Widget(kButton);
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Shown(w), PictureOf(IDB_INFO_PRESSED));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Shown(w), PictureOf(IDB_INFO));
}

// An LED held down shows what it shows anyway: a click is one paint, and it clicks as any button
// does, only where it is released over the button.
TEST_F(ImageButtonTest, AClickOnALedIsOnePaint) {
  Pump(50);
  auto* led = static_cast<QAbstractButton*>(Widget(kFirstLed + 20));
  std::vector<std::string> told;
  QObject::connect(led, &QAbstractButton::pressed, [&] { told.push_back("pressed"); });
  QObject::connect(led, &QAbstractButton::released, [&] { told.push_back("released"); });
  QObject::connect(led, &QAbstractButton::clicked, [&] { told.push_back("clicked"); });
  const int before = paints.Paints(led);
  QTest::mouseClick(led, Qt::LeftButton, {}, QPoint(5, 5));
  Pump(20);
  EXPECT_EQ(paints.Paints(led), before + 1);
  EXPECT_EQ(told, (std::vector<std::string>{"pressed", "released", "clicked"}));
  EXPECT_FALSE(led->isDown());

  told.clear();
  QTest::mousePress(led, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(led->isDown());
  QTest::mouseRelease(led, Qt::LeftButton, {}, QPoint(40, 5));  // let go away from it
  EXPECT_EQ(told, (std::vector<std::string>{"pressed"}));
  EXPECT_FALSE(led->isDown());
}

TEST_F(ImageButtonTest, WithoutPicturesItPaintsAnEmptyPushedInFaceAndStillClicks) {
  QWidget* w = Widget(kFaceless);
  EXPECT_EQ(w->size(), QSize(48, 19));
  const QImage face = Shown(w);
  EXPECT_EQ(face.pixelColor(10, 10), QColor(192, 192, 192));
  EXPECT_EQ(face.pixelColor(0, 0), QColor(128, 128, 128));  // the dark edge of a pushed face
  EXPECT_EQ(face.pixelColor(47, 18), QColor(Qt::white));
  bool clicked = false;
  QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked,
                   [&clicked] { clicked = true; });
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_TRUE(clicked);
}

TEST_F(ImageButtonTest, LoadingAgainReplacesThePictures) {
  CImageButton& b = *dialog.Button(kButton);
  b.LoadStateBitmaps(IDB_AND, IDB_AND_SEL, IDB_OR);
  EXPECT_EQ(b.ImageCount(), 3);
  b.LoadStateBitmaps(IDB_NOP);
  EXPECT_EQ(b.ImageCount(), 1);
  b.LoadStateBitmaps(9999);  // no such picture: the button is left without any
  EXPECT_EQ(b.ImageCount(), 0);
}

TEST_F(ImageButtonTest, ARowOfOverlappingLedsSettles) {
  Pump(100);
  SaveScreenshotIfAsked(&dialog, "image_buttons");
  int painted = 0;
  for (int n = 0; n < 64; ++n) {
    QWidget* led = Widget(kFirstLed + n);
    EXPECT_EQ(led->size(), QSize(14, 13)) << n;
    EXPECT_EQ(led->pos(), QPoint(12 * (63 - n), 0)) << n;
    painted += paints.Paints(led);
  }
  EXPECT_LT(painted, 64 * 6);
  Pump(100);
  int later = 0;
  for (int n = 0; n < 64; ++n) {
    later += paints.Paints(Widget(kFirstLed + n));
  }
  EXPECT_EQ(later, painted);  // nothing repaints once the row is drawn
}

TEST_F(ImageButtonTest, ANewlyShownLedLiesOnTopOfItsNeighbours) {
  Pump(50);
  QWidget* left = Widget(kFirstLed + 11);
  QWidget* right = Widget(kFirstLed + 10);
  const QPoint shared = right->mapTo(&dialog, QPoint(0, 6));
  const int paintsBefore = paints.Paints(left);
  left->hide();
  left->show();
  // The 2-pixel strip they share belongs to the one shown last, from before its first paint,
  // so that this paint is the only one.
  EXPECT_EQ(dialog.childAt(shared), left);
  Pump(20);
  EXPECT_EQ(dialog.childAt(shared), left);
  EXPECT_EQ(paints.Paints(left), paintsBefore + 1);
  right->hide();
  right->show();
  Pump(20);
  EXPECT_EQ(dialog.childAt(shared), right);
  // Shown by the program, through the kit, it takes its place before it appears: still one paint.
  const int leftPaints = paints.Paints(left);
  dialog.ShowControl(kFirstLed + 11, false);
  dialog.ShowControl(kFirstLed + 11, true);
  EXPECT_EQ(dialog.childAt(shared), left);
  Pump(20);
  EXPECT_EQ(dialog.childAt(shared), left);
  EXPECT_EQ(paints.Paints(left), leftPaints + 1);
}

// An LED whose control changes its look comes on top of its neighbours where they overlap, before
// the paint of the new look, which is its only one.
TEST_F(ImageButtonTest, AnLedThatChangesItsLookLiesOnTopOfItsNeighbours) {
  Pump(50);
  CImageButton* left = dialog.Button(kFirstLed + 11);
  QWidget* right = Widget(kFirstLed + 10);
  left->LoadSecondLook(IDB_LED_OFF);
  dialog.JoinLooks(kFirstLed + 11, kOtherLook);
  ASSERT_EQ(Widget(kOtherLook), left);
  const QPoint shared = right->mapTo(&dialog, QPoint(0, 6));
  // The second look shown in place of the first, then the first again.
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second);
    right->hide();
    right->show();
    Pump(20);
    ASSERT_EQ(dialog.childAt(shared), right);
    const int paintsBefore = paints.Paints(left);
    dialog.ShowControl(second ? kOtherLook : kFirstLed + 11, true);
    dialog.ShowControl(second ? kFirstLed + 11 : kOtherLook, false);
    EXPECT_EQ(dialog.childAt(shared), left);
    Pump(20);
    EXPECT_EQ(dialog.childAt(shared), left);
    EXPECT_EQ(paints.Paints(left), paintsBefore + 1);
    EXPECT_EQ(left->ShownPicture(), second ? IDB_LED_OFF : IDB_LED_ON);
    EXPECT_EQ(Shown(left), PictureOf(second ? IDB_LED_OFF : IDB_LED_ON));
  }
}

TEST_F(ImageButtonTest, EditsFillWithTheBrushTheDialogHandsOut) {
  EXPECT_EQ(PixelOf(Widget(kField), 10, 10), QColor(255, 228, 122));
}

}  // namespace
