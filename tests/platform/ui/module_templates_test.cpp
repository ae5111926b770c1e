// The plug-in's compiled resources: templates 101 and 115, bitmaps 117 and 118, icon groups
// 105, 107, 109 and 111, as the module carries them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ui/gdi/gdi_objects.h"
#include "ui/resources/module_resources.h"
#include "ui/script_driver.h"
#include "ui/window/dialog_builder.h"
#include "ui_test_support.h"

namespace {

using platform::ui::DialogTemplate;
using uitest::LoadedModule;

// One expected control. Position and size are in dialog units. All bits in required must be set in
// the style and all bits in forbidden must be clear, which leaves other style bits unchecked.
struct Item {
  int id;
  const char* className;
  const char* text;  // null: the text names an image resource
  // Compared only when text is null; rows with a text put 0 here.
  int resource;
  int x, y, cx, cy;
  DWORD required;
  DWORD forbidden;
};

// Controls are compared by index, so the order in the template counts as well, and with it the tab
// order. The function returns void because a fatal ASSERT needs that, and such a failure leaves
// only this helper, not the calling test.
void expectItems(const DialogTemplate& dialog, const std::vector<Item>& expected) {
  // Must come first: the loop indexes dialog.items by the expected count.
  ASSERT_EQ(dialog.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Item& e = expected[i];
    const auto& item = dialog.items[i];
    SCOPED_TRACE("control " + std::to_string(i) + " (" + std::to_string(e.id) + ")");
    EXPECT_EQ(item.id, e.id);
    EXPECT_EQ(item.className, e.className);
    if (e.text != nullptr) {
      EXPECT_EQ(item.text, e.text);
      EXPECT_FALSE(item.textResource.has_value());
    } else {
      // An empty optional never equals a number, so this also fails when the control carries no
      // resource at all.
      EXPECT_EQ(item.textResource, e.resource);
    }
    EXPECT_EQ(item.x, e.x);
    EXPECT_EQ(item.y, e.y);
    EXPECT_EQ(item.cx, e.cx);
    EXPECT_EQ(item.cy, e.cy);
    // Adds WS_CHILD and WS_VISIBLE to the required bits of every row, as the next check adds
    // WS_DISABLED to the forbidden ones, so the tables need not repeat them.
    EXPECT_EQ(item.style & (e.required | WS_CHILD | WS_VISIBLE), e.required | WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(item.style & (e.forbidden | WS_DISABLED), 0u);
    EXPECT_EQ(item.exStyle, 0u);
  }
}

class PluginResources : public ::testing::Test {
 protected:
  // Uses EXPECT since a function that returns a value cannot use ASSERT. If loading fails, the
  // caller gets a default template and its own comparisons fail, without an empty optional being
  // read.
  DialogTemplate load(int id) {
    std::string error;
    auto dialog = platform::ui::loadDialogTemplate(module.instance(), id, error);
    EXPECT_TRUE(dialog.has_value()) << error;
    return dialog.value_or(DialogTemplate{});
  }
  LoadedModule module{UI_PLUGIN_RESOURCES};
};

TEST_F(PluginResources, RecordDialogTemplate) {
  DialogTemplate d = load(101);
  EXPECT_EQ(d.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK |
                                        DS_ABSALIGN | DS_CENTERMOUSE));
  EXPECT_EQ(d.exStyle, 0u);
  EXPECT_EQ(d.cx, 213);
  EXPECT_EQ(d.cy, 65);
  EXPECT_EQ(d.caption, "PelloxVoice录音标记");
  EXPECT_EQ(d.typeface, "Microsoft Sans Serif");
  EXPECT_EQ(d.pointSize, 10);
  EXPECT_EQ(d.weight, 400);
  EXPECT_FALSE(d.italic);
  EXPECT_EQ(d.charset, 0);
  expectItems(
      d, {
             {1011, "Static", "www.pellox.example", 0, 74, 55, 82, 8, WS_GROUP, SS_TYPEMASK},
             {1012, "Static", nullptr, 118, 0, 0, 66, 65, SS_BITMAP | SS_CENTERIMAGE | SS_REALSIZEIMAGE, WS_TABSTOP},
             {1003, "Button", "录音", 0, 173, 6, 15, 13, BS_ICON | WS_TABSTOP, BS_DEFPUSHBUTTON},
             {1004, "Button", "停止", 0, 191, 6, 15, 13, BS_ICON | WS_TABSTOP, BS_DEFPUSHBUTTON},
             {1005, "Edit", "", 0, 94, 6, 75, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ES_READONLY},
             {1007, "Edit", "", 0, 94, 21, 112, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ES_READONLY},
             {-1, "Static", "姓名：", 0, 70, 9, 21, 8, WS_GROUP | SS_CENTERIMAGE, SS_TYPEMASK},
             {-1, "Static", "备注：", 0, 70, 23, 21, 8, WS_GROUP | SS_CENTERIMAGE, SS_TYPEMASK},
             {1010, "Static", "", 0, 191, 57, 15, 8, WS_GROUP, SS_TYPEMASK},
         });
}

TEST_F(PluginResources, PlayerPanelTemplate) {
  DialogTemplate d = load(115);
  EXPECT_EQ(d.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS));
  EXPECT_EQ(d.exStyle, 0u);
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 0);
  EXPECT_EQ(d.cx, 288);
  EXPECT_EQ(d.cy, 79);
  EXPECT_EQ(d.caption, "PelloxVoice 语音标注");
  EXPECT_EQ(d.typeface, "MS Shell Dlg");
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_EQ(d.weight, 400);
  EXPECT_FALSE(d.italic);
  EXPECT_EQ(d.charset, 1);
  expectItems(
      d, {
             {1013, "Static", nullptr, 117, 0, 0, 91, 79, SS_BITMAP | SS_CENTERIMAGE | SS_REALSIZEIMAGE, WS_TABSTOP},
             {1005, "Edit", "", 0, 224, 33, 47, 12, WS_TABSTOP | ES_READONLY | ES_CENTER | ES_AUTOHSCROLL, WS_BORDER},
             {1002, "Button", "Button1", 0, 120, 22, 31, 27, WS_TABSTOP | BS_ICON, BS_DEFPUSHBUTTON},
             {1008, "Button", "Button2", 0, 154, 22, 31, 27, WS_TABSTOP | BS_ICON, BS_DEFPUSHBUTTON},
             {1009, "Button", "Button3", 0, 187, 22, 31, 27, WS_TABSTOP | BS_ICON, BS_DEFPUSHBUTTON},
         });
}

// Reads the raw resource bytes at fixed offsets, so it checks what the module carries and not what
// the loaders make of it.
TEST_F(PluginResources, EveryResourceIsChineseAndImagesHaveTheirSizesAndDepths) {
  struct Case {
    std::uint16_t type, id;
  };
  using platform::ui::kResourceBitmap;
  using platform::ui::kResourceGroupIcon;
  for (const Case& c : {Case{platform::ui::kResourceDialog, 101}, Case{platform::ui::kResourceDialog, 115},
                        Case{kResourceBitmap, 117}, Case{kResourceBitmap, 118}, Case{kResourceGroupIcon, 105},
                        Case{kResourceGroupIcon, 107}, Case{kResourceGroupIcon, 109}, Case{kResourceGroupIcon, 111}}) {
    SCOPED_TRACE(c.id);
    auto bytes = platform::ui::findModuleResource(module.instance(), c.type, c.id);
    ASSERT_TRUE(bytes.has_value());
    // 2052 is 0x0804, the Windows language id of Simplified Chinese.
    EXPECT_EQ(bytes->language, 2052);
    const unsigned char* p = bytes->data;
    if (c.type == kResourceBitmap) {
      // The data starts with the 14-byte BMP file header, so the width is at 14 + 4 = 18, the
      // height at 22, the depth at 28 and the compression at 30. Numbers are little-endian, and
      // the two low bytes are enough for 160.
      EXPECT_EQ(p[18] | (p[19] << 8), 160) << "width";
      EXPECT_EQ(p[22] | (p[23] << 8), 160) << "height";
      EXPECT_EQ(p[28], 24) << "bits per pixel";
      EXPECT_EQ(p[30], 0) << "uncompressed";
    } else if (c.type == kResourceGroupIcon) {
      // An icon group has a 6-byte header with the image count at offset 4. The first entry
      // follows, with its width at 6, height at 7 and bit depth at 12.
      EXPECT_EQ(p[4], 1) << "one image";
      EXPECT_EQ(p[6], 48);
      EXPECT_EQ(p[7], 48);
      EXPECT_EQ(p[12], 32) << "bits per pixel";
    }
  }
}

// The stored images are 48 pixels wide and LoadIcon delivers 32, so colours may shift in scaling;
// each channel may therefore differ by up to 40.
TEST_F(PluginResources, IconsLoadAtTheStandardSizeWithTheirColours) {
  struct Case {
    int id;
    int x, y;  // a point inside the pictogram, in the 32 x 32 icon
    int r, g, b;
  };
  for (const Case& c : {Case{105, 12, 16, 25, 158, 46}, Case{107, 16, 16, 219, 20, 20}, Case{109, 16, 16, 18, 41, 115},
                        Case{111, 10, 16, 46, 46, 56}}) {
    SCOPED_TRACE(c.id);
    HICON icon = AfxGetApp()->LoadIcon(static_cast<UINT>(c.id));
    ASSERT_NE(icon, nullptr);
    cairo_surface_t* image = platform::ui::findIcon(icon);
    ASSERT_EQ(cairo_image_surface_get_width(image), 32);
    ASSERT_EQ(cairo_image_surface_get_height(image), 32);
    // Cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(image);
    // Rows are stride bytes apart, so y is applied to the byte pointer and x only after the cast
    // to 32-bit pixels. Alpha is the top byte, then red, green and blue.
    auto pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                        c.y * cairo_image_surface_get_stride(image))[c.x];
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), c.r, 40);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), c.g, 40);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), c.b, 40);
    EXPECT_EQ(pixel >> 24, 0xFFu) << "opaque inside the pictogram";
    auto corner = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image))[0];
    EXPECT_EQ(corner >> 24, 0u) << "transparent around it";
  }
  // With zero sizes and no LR_DEFAULTSIZE the image keeps its own size, 48, where LoadIcon gives
  // 32.
  HANDLE own = LoadImageW(module.instance(), MAKEINTRESOURCEW(107), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(platform::ui::findIcon(reinterpret_cast<HICON>(own))), 48);
  // An icon loaded without LR_SHARED belongs to the caller and must be destroyed; those from
  // LoadIcon are shared and are left alone.
  DestroyIcon(reinterpret_cast<HICON>(own));
}

TEST_F(PluginResources, TheBarcodeIsAQrCodeOfTheWebAddress) {
  auto bytes = platform::ui::findModuleResource(module.instance(), platform::ui::kResourceBitmap, 117);
  ASSERT_TRUE(bytes.has_value());
  std::string path = uitest::temporaryPath("barcode.bmp");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data), static_cast<std::streamsize>(bytes->size));
  std::string command = std::string(ZBARIMG) + " -q --raw " + path + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[256] = {};
  std::string decoded;
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) decoded += buffer;
  pclose(pipe);
  EXPECT_EQ(decoded, "http://www.pellox.example\n");
}

// The two dialogs built from their templates, with icons on their buttons, as pictures.
TEST_F(PluginResources, DialogsBuildWithTheirPicturesAndIcons) {
  struct Case {
    UINT id;
    std::vector<std::pair<int, UINT>> icons;  // button, icon group
    int picture;
  };
  for (const Case& c :
       {Case{101, {{1003, 107}, {1004, 109}}, 1012}, Case{115, {{1002, 105}, {1008, 111}, {1009, 109}}, 1013}}) {
    SCOPED_TRACE(c.id);
    CDialog dialog(c.id);
    ASSERT_TRUE(dialog.Create(c.id));
    for (auto [button, icon] : c.icons) {
      SendMessageW(::GetDlgItem(dialog.m_hWnd, button), BM_SETIMAGE, IMAGE_ICON,
                   reinterpret_cast<LPARAM>(AfxGetApp()->LoadIcon(icon)));
    }
    HWND picture = ::GetDlgItem(dialog.m_hWnd, c.picture);
    EXPECT_NE(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "the picture control shows its bitmap";
    dialog.ShowWindow(SW_SHOW);
    std::ostringstream err;
    std::string png = uitest::temporaryPath("dialog-" + std::to_string(c.id) + ".png");
    EXPECT_TRUE(platform::writeWindowPicture(std::to_string(c.id), png, err)) << err.str();
    CRect frame, button;
    dialog.GetWindowRect(&frame);
    ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, c.icons[0].first), &button);
    button.OffsetRect(-frame.left, -frame.top);
    EXPECT_GT(uitest::pixelsUnlike(png, button, GetSysColor(COLOR_BTNFACE)), button.Width() * 2)
        << "the button shows its icon";
    dialog.DestroyWindow();
  }
}

}  // namespace
