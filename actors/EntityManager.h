#pragma once
// Level fixtures: the pool records and their manager.
constexpr int ENTITY_POOL_SIZE = 10;

class Entity {
public:
    virtual ~Entity() {}
    bool active = false;
};

class EntityManager {
public:
    virtual ~EntityManager() {}
};
