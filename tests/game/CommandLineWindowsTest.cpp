// The command line as only Windows can give it: UTF-16 with a surrogate that lacks its pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/GameRules.h"

namespace game {
namespace {

TEST(CommandLineWindows, UnpairedSurrogatesEndNothing) {
    const std::wstring unpaired(1, wchar_t(0xDC00));
    const std::filesystem::path archive = L"a" + unpaired + L".sgc";
    const StartRequest request = ParseCommandLine({"Vexmire", archive, L"2" + unpaired});
    EXPECT_EQ(request.archivePath, archive);
    EXPECT_EQ(request.level, 2);
    EXPECT_EQ(ParseCommandLine({"Vexmire", archive, unpaired + L"3"}).level, 0);
}

}  // namespace
}  // namespace game
