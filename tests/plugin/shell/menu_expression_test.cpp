/*
 * Checks the load expression built from a menu file path: quoting, the escaping of backslashes and
 * quotes, and the refusal of a path whose expression would be too long.
 */
#include <gtest/gtest.h>

#include "shell/menu_loader.h"
#include "text/utf.h"

namespace {

std::string expression(const char16_t* path) { return platform::toUtf8(menuLoadExpression(path).str()); }

TEST(MenuExpression, QuotesThePathAndDoublesEveryBackslash) {
  EXPECT_EQ(expression(u"/opt/cad/modules/loadMenu_2007-2009.lsp"),
            "(load \"/opt/cad/modules/loadMenu_2007-2009.lsp\") ");
  EXPECT_EQ(expression(u"C:\\Program Files\\Pellox\\loadMenu_2010-2021.lsp"),
            "(load \"C:\\\\Program Files\\\\Pellox\\\\loadMenu_2010-2021.lsp\") ");
  EXPECT_EQ(expression(u"/srv/we\"ird/菜单.lsp"), "(load \"/srv/we\\\"ird/菜单.lsp\") ");
}

TEST(MenuExpression, APathThatDoesNotFitIsRefusedWhole) {
  // The text around the path takes 10 characters, 7 before and 3 after, so 501 gives 511, the
  // longest accepted; 502 would give 512 and yields an empty string, not a cut one.
  std::u16string fits(501, u'a');
  std::u16string tooLong(502, u'a');
  EXPECT_EQ(menuLoadExpression(fits.c_str()).GetLength(), 511);
  EXPECT_TRUE(menuLoadExpression(tooLong.c_str()).IsEmpty());
  // Doubling counts: 251 backslashes become 502 characters.
  EXPECT_TRUE(menuLoadExpression(std::u16string(251, u'\\').c_str()).IsEmpty());
}

}  // namespace
