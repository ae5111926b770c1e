// Modeless dialogs on the host dialog bases: they outlive the code that made them, take
// window lines between commands, and free themselves after their window is gone.
#include <gtest/gtest.h>

#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace modeless_test {

using uitest::LoadedModule;
using Log = std::vector<std::string>;

// The log lives outside the panels because their last entry is written while they are being
// destroyed, when no member could be read afterwards.
Log& events() {
  static Log log;
  return log;
}

// A panel that closes itself as a player panel does: default handling, then destruction.
class Panel : public CAcUiDialog {
  DECLARE_DYNAMIC(Panel)
 public:
  Panel() : CAcUiDialog(uitest::kTestDialog) {}
  ~Panel() override { events().push_back("deleted"); }

 protected:
  BOOL OnInitDialog() override {
    CAcUiDialog::OnInitDialog();
    events().push_back("init");
    return TRUE;
  }
  // The last call a window object gets for its window. The panel frees itself here, so it must
  // come from new, and nothing may touch a member after the delete.
  void PostNcDestroy() override {
    events().push_back("post-nc-destroy");
    CAcUiDialog::PostNcDestroy();
    delete this;
  }
  void OnTimer(UINT_PTR id) {
    events().push_back("tick");
    CAcUiDialog::OnTimer(id);
  }
  // DestroyWindow comes last because it leads to PostNcDestroy, which deletes this object.
  void OnClose() {
    events().push_back("close");
    CAcUiDialog::OnClose();
    DestroyWindow();
  }

  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(Panel, CAcUiDialog)

BEGIN_MESSAGE_MAP(Panel, CDialog)
ON_WM_TIMER()
ON_WM_CLOSE()
END_MESSAGE_MAP()

// Makes a panel and returns, as a command does; the panel lives on.
HWND openPanel() {
  // Nobody keeps this pointer; the panel deletes itself when its window goes. Callers get the
  // window handle, which IsWindow can still test after the object is freed.
  auto* panel = new Panel;
  panel->Create(uitest::kTestDialog);
  panel->ShowWindow(SW_SHOW);
  panel->SetTimer(1, 750);
  return panel->m_hWnd;
}

}  // namespace modeless_test

namespace {

using namespace modeless_test;

class ModelessDialog : public ::testing::Test {
 protected:
  // The log is shared by all tests, so entries left by an earlier one are dropped here.
  void SetUp() override { events().clear(); }
  LoadedModule module{UI_TEST_RESOURCES};
  std::ostringstream out, err;
};

// The 750 ms timer is due at 750 and 1500 within the 1.6 seconds, hence two ticks; the next would
// come at 2250. With the panel gone, a further window line is refused.
TEST_F(ModelessDialog, LivesOnAfterItsCreatorAndFreesItselfWhenClosed) {
  HWND panel = openPanel();
  platform::runPendingWindowMessages();
  ASSERT_TRUE(IsWindow(panel));
  EXPECT_TRUE(IsWindowVisible(panel));
  EXPECT_TRUE(platform::handleScriptLine("~wait 1.6", out, err));
  EXPECT_TRUE(platform::handleScriptLine("~close", out, err)) << err.str();
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_EQ(events(), (Log{"init", "tick", "tick", "close", "post-nc-destroy", "deleted"}));
  EXPECT_FALSE(platform::handleScriptLine("~dump", out, err));
  EXPECT_NE(err.str().find("~dump: no window is open"), std::string::npos);
}

// No "close" entry appears: Esc destroys the window without passing through the panel's OnClose.
TEST_F(ModelessDialog, EscOnTheHostBaseDestroysTheWindow) {
  HWND panel = openPanel();
  EXPECT_TRUE(platform::handleScriptLine("~key Esc", out, err));
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_EQ(events(), (Log{"init", "post-nc-destroy", "deleted"}));
}

TEST_F(ModelessDialog, WindowLinesChooseAmongOpenWindows) {
  HWND first = openPanel();
  HWND second = openPanel();
  // Gives the second panel a rectangle of its own, from 400,300 to 500,400, so the dump tells
  // which panel was addressed.
  MoveWindow(second, 400, 300, 100, 100, TRUE);
  EXPECT_TRUE(platform::handleScriptLine("~dump", out, err));
  EXPECT_NE(out.str().find("rect=400,300,500,400"), std::string::npos) << "the newest window is addressed first";
  out.str("");
  // Both panels share template 200 and the same caption, so the test does not say which one this
  // picks, only that one goes. The caption then finds the one that is left.
  EXPECT_TRUE(platform::handleScriptLine("~window 200", out, err));
  EXPECT_TRUE(platform::handleScriptLine("~close", out, err));
  EXPECT_FALSE(IsWindow(second) && IsWindow(first)) << "one of them is closed";
  EXPECT_TRUE(platform::handleScriptLine("~window 测试对话框", out, err)) << err.str();
  EXPECT_TRUE(platform::handleScriptLine("~close", out, err));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second));
}

TEST_F(ModelessDialog, RunTimeClassesNameTheChainOfBases) {
  Panel* panel = new Panel;
  CRuntimeClass* runtime = panel->GetRuntimeClass();
  EXPECT_STREQ(runtime->m_lpszClassName, "Panel");
  EXPECT_EQ(runtime->m_pBaseClass, RUNTIME_CLASS(CAcUiDialog));
  Log chain;
  // Follows the base pointers until the null beyond CObject, so the chain lists the most derived
  // class first.
  for (CRuntimeClass* c = runtime; c != nullptr; c = c->m_pBaseClass) chain.push_back(c->m_lpszClassName);
  EXPECT_EQ(chain, (Log{"Panel", "CAcUiDialog", "CAdUiDialog", "CAdUiBaseDialog", "CDialog", "CWnd", "CCmdTarget",
                        "CObject"}));
  EXPECT_TRUE(panel->IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_FALSE(panel->IsKindOf(RUNTIME_CLASS(CButton)));
  // This panel never had a window, so PostNcDestroy does not run and the object must be deleted by
  // hand.
  delete panel;
}

TEST_F(ModelessDialog, PostedCommandsForADestroyedWindowAreDropped) {
  HWND panel = openPanel();
  // The command is queued, not handled at once. The window and its Panel are gone before the queue
  // is run, so delivery would reach a freed object.
  PostMessageW(panel, WM_COMMAND, IDCANCEL, 0);
  DestroyWindow(panel);
  platform::runPendingWindowMessages();
  EXPECT_EQ(events(), (Log{"init", "post-nc-destroy", "deleted"}));
}

}  // namespace
