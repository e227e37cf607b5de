/*
 * Declares the banner, the menu drawing and the endless choice loop.
 */
#pragma once

void ShowBanner();
void DrawMainMenu();
[[noreturn]] void MainMenuLoop();
