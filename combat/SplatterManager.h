#pragma once
// Splatter: the pool records and their manager.
constexpr int SPLATTER_POOL_SIZE = 250;

struct Splatter {
    bool active = false;
};

struct SplatterManager {};
