/*
 * Implements the emitters' timing. Each addition stamps an expiry on the game clock. update()
 * fires due emitters through the startSplatter and launchProjectile pointers and erases expired
 * ones in the same pass. All time arithmetic goes through clockAdd and clockSub.
 */
#include "combat/SpawnManager.h"

#include <iostream>

#include "core/Globals.h"
#include "core/Random.h"

void startEmitterSplatter(int cellX, int cellY, const std::string& kind) {
    splatterManager.addSplatter(cellX, cellY, kind);
}

void launchEmitterProjectile(int type, float x, float y, float z, float vx, float vy, float vz,
                             bool gravity) {
    // The returned slot is ignored, so a launch the pool refuses is lost silently.
    projectileManager.addProjectile(type, x, y, z, vx, vy, vz, gravity);
}

namespace {

// Clock times compare by their difference, so deadlines hold across the clock's wrap.
bool before(int32_t a, int32_t b) {
    return clockSub(a, b) < 0;
}

} // namespace

void SpawnManager::addSpawnSplatter(int cellX, int cellY, const std::string& kind, int periodMs,
                                    int lifetimeMs) {
    // The first emitter on a cell wins, even when the new emitter's kind differs.
    for (const SplatterEmitter& e : splatterEmitters)
        if (e.cellX == cellX && e.cellY == cellY) return;
    // The end time is the current clock plus the lifetime.
    SplatterEmitter e{kind, cellX, cellY, periodMs, clockAdd(readGameClock(), lifetimeMs), 0};
    splatterEmitters.insert(splatterEmitters.begin(), e);
    splatterEmittersAwake = true;
}

void SpawnManager::addSpawnProjectile(int type, float x, float y, float z, float vx, float vy, float vz,
                                      bool gravity, int periodMs, int lifetimeMs) {
    // Duplicates are found by truncated point; for example, 10.7 and 10.2 both become 10, so the
    // second emitter is refused.
    int32_t ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
    for (const ProjectileEmitter& e : projectileEmitters)
        if (e.x == ix && e.y == iy) return;
    std::cout << "SpawnManager::addSpawnProjectile  type=" << type << " \n";
    // Velocities are stored as int, so a component of -1.5 becomes -1 and 0.9 becomes 0.
    ProjectileEmitter e{type,
                        ix,
                        iy,
                        static_cast<int32_t>(z),
                        static_cast<int32_t>(vx),
                        static_cast<int32_t>(vy),
                        static_cast<int32_t>(vz),
                        gravity,
                        periodMs,
                        clockAdd(readGameClock(), lifetimeMs),
                        0};
    projectileEmitters.insert(projectileEmitters.begin(), e);
    projectileEmittersAwake = true;
}

void SpawnManager::update() {
    const int32_t now = readGameClock();
    if (splatterEmittersAwake) {
        splatterEmittersAwake = false;
        for (size_t i = 0; i < splatterEmitters.size();) {
            SplatterEmitter& e = splatterEmitters[i];
            // The comparisons are strict, so an emitter on the camera's first or last column or
            // row counts as off screen.
            if (camera.firstCol < e.cellX && e.cellX < camera.lastCol && camera.firstRow < e.cellY &&
                e.cellY < camera.lastRow) {
                // A sleeping list is not scanned, so its expired emitters remain until a new
                // addition wakes it or cleanup() runs.
                splatterEmittersAwake = true;
                if (before(e.nextFireMs, now)) {
                    e.nextFireMs = clockAdd(now, e.periodMs);
                    // Bathroom water and the extinguisher stamp "glass" splatters instead of their
                    // own kind.
                    bool water = e.kind == "bathroomwater" || e.kind == "extinguisher";
                    const std::string kind = water ? "glass" : e.kind;
                    startSplatter(e.cellX, e.cellY, kind); // may add emitters: e is not used after
                }
            }
            if (before(splatterEmitters[i].endMs, now))
                splatterEmitters.erase(splatterEmitters.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
    if (projectileEmittersAwake) {
        projectileEmittersAwake = false;
        for (size_t i = 0; i < projectileEmitters.size();) {
            ProjectileEmitter& e = projectileEmitters[i];
            if (camera.x < e.x && e.x < camera.x + camera.viewW && camera.y < e.y &&
                e.y < camera.y + camera.viewH) {
                projectileEmittersAwake = true;
                if (before(e.nextFireMs, now)) {
                    e.nextFireMs = clockAdd(now, e.periodMs);
                    float vx = static_cast<float>(e.vx), vy = static_cast<float>(e.vy),
                          vz = static_cast<float>(e.vz);
                    // Foam adds up to ±0.5 on each axis after the stored truncation;
                    // addProjectile() later multiplies the ground speed by the kind's factor.
                    if (e.type == PROJ_FOAM) {
                        vx += randFraction() - 0.5f;
                        vy += randFraction() - 0.5f;
                        vz += randFraction() - 0.5f;
                    }
                    launchProjectile(e.type, static_cast<float>(e.x), static_cast<float>(e.y),
                                     static_cast<float>(e.z), vx, vy, vz, e.gravity); // e is not used after
                }
            }
            if (before(projectileEmitters[i].endMs, now))
                projectileEmitters.erase(projectileEmitters.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

// Both lists are put to sleep as well, so nothing fires until a new emitter is added.
void SpawnManager::cleanup() {
    splatterEmitters.clear();
    projectileEmitters.clear();
    splatterEmittersAwake = projectileEmittersAwake = false;
}
