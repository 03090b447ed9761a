/*
 * Level set-up always fails after a message on standard output; the tick and frame do nothing, the
 * end screens return true, and cleanup() resets the hint panel and the flags.
 */
#include "core/Game.h"

#include <iostream>

bool Game::setup(int levelNumber) {
    std::cout << "Game::setup(" << levelNumber << "): levels cannot be played yet\n";
    return false;
}

void Game::cleanup() {
    hintWindow.cleanup();
    loaded = false;
    clean = true;
    state = -1;
}

void Game::update() {}
void Game::draw() {}
bool Game::drawLevelEnd(int, const std::string&) { return true; }
bool Game::drawDeathScreen() { return true; }
