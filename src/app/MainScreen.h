#pragma once

// The four-tab main screen: "首页", "工作", "消息" and "我的", each a navigation
// stack without a bar, the tab bar tinted in the accent blue.
namespace MainScreen {

// Builds the main screen and makes it the key window's root screen.
void show();
// Makes CJTool::gotoMain() show the main screen (done once at start-up).
void install();

}  // namespace MainScreen
