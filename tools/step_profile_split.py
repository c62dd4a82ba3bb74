#!/usr/bin/env python3
"""Splits a callgrind profile of the race benchmark's frames into ray casts, Bullet's step, game code and
engine dispatch, per step: instructions and first-level data-cache misses (reads and writes).

  RACER_BENCH_PASSES=1 valgrind --tool=callgrind --cache-sim=yes \
      --toggle-collect='engine::EngineLoop::Frame(float)' --callgrind-out-file=race.cg \
      build/bench/race_bench --benchmark_filter='WholeRace/8/'
  tools/step_profile_split.py race.cg STEPS [CALLER_REGEX ...]

STEPS is the race's frame count (one physics step each; the benchmark prints the steps after the grid,
two fewer). Ray casts: everything below PhysicsWorld's ray entry points. Bullet's step: below
btDiscreteDynamicsWorld::stepSimulation. Game code: below the components' hooks (phases, contacts,
routines, delayed calls), rays taken out. Engine dispatch: the rest of the frame (the scene's walks, the
physics world's pose sync and write-back, contact collection, the routine passes, the audio update).
Each CALLER_REGEX lists the heaviest callees of the functions it matches."""
import collections
import re
import sys

EVENTS = 9  # Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw


def read(path):
    names, self_cost = {}, collections.defaultdict(lambda: [0] * EVENTS)
    calls = collections.defaultdict(lambda: collections.defaultdict(lambda: [0] * EVENTS))
    fn = callee = None
    call_line = False

    def name(token):
        m = re.match(r'\((\d+)\)(?: (.*))?', token)
        if m.group(2):
            names[m.group(1)] = m.group(2)
        return names[m.group(1)]

    for line in open(path):
        line = line.rstrip('\n')
        if line.startswith('fn='):
            fn = name(line[3:])
        elif line.startswith('cfn='):
            callee = name(line[4:])
        elif line.startswith('calls='):
            call_line = True
        elif line and (line[0].isdigit() or line[0] in '+-*'):
            values = [int(x) for x in line.split()[1:]]
            target = calls[fn][callee] if call_line else self_cost[fn]
            for i, v in enumerate(values):
                target[i] += v
            call_line = False
    return self_cost, calls


def main():
    path, steps = sys.argv[1], int(sys.argv[2])
    self_cost, calls = read(path)
    functions = set(self_cost) | set(calls)

    def cost(v):
        return v[0], v[4] + v[5]

    def below(callers, take):
        total = [0, 0]
        for caller in callers:
            for callee, v in calls.get(caller, {}).items():
                if take(callee):
                    ir, d1 = cost(v)
                    total[0] += ir
                    total[1] += d1
        return total

    def matching(pattern):
        return [f for f in functions if re.search(pattern, f)]

    total = [0, 0]
    for f in matching(r'^engine::EngineLoop::Frame\(float\)$'):
        for v in [self_cost[f]] + list(calls[f].values()):
            ir, d1 = cost(v)
            total[0] += ir
            total[1] += d1
    bullet = below(functions, lambda c: c.startswith('btDiscreteDynamicsWorld::stepSimulation'))
    engine_own = re.compile(
        r'^engine::(Scene::|PhysicsWorld::PhysicsStep|RoutineScheduler|DelayedCalls|SceneManager|EngineLoop)')
    hooks = below(matching(r'^engine::Scene::Run(Starts|PhysicsStep|Frame|LateFrame)\('),
                  lambda c: not engine_own.match(c))
    dispatchers = (matching(r'^engine::physics_detail::.*(Dispatch|CallObject|Call)') +
                   matching(r'^engine::RoutineScheduler::') + matching(r'^engine::DelayedCalls::'))
    handlers = below(dispatchers,
                     lambda c: not c.startswith(('engine::', 'std::', 'operator', 'btAligned', '__')))
    ray_entry = re.compile(r'^engine::PhysicsWorld::(Raycast|.*Ray)')
    inside_rays = set(matching(r'^engine::PhysicsWorld::Raycast|^engine::PhysicsWorld::.*Ray|RayCollector'))
    rays = below(functions - inside_rays, lambda c: ray_entry.match(c) is not None)
    game = [hooks[i] + handlers[i] - rays[i] for i in range(2)]
    engine = [total[i] - bullet[i] - hooks[i] - handlers[i] for i in range(2)]
    print(f'per step: {total[0] / steps / 1000:.1f} k instructions, {total[1] / steps / 1000:.2f} k D1 misses')
    for label, v in (('ray casts', rays), ("Bullet's step", bullet), ('game code', game),
                     ('engine dispatch', engine)):
        print(f'  {label:16s} Ir {v[0] / steps / 1000:7.1f} k ({100 * v[0] / total[0]:4.1f} %)   '
              f'D1 misses {v[1] / steps / 1000:5.2f} k ({100 * v[1] / total[1]:4.1f} %)')
    for pattern in sys.argv[3:]:
        for f in matching(pattern):
            print(f'-- callees of {f[:100]}')
            rows = sorted(calls[f].items(), key=lambda kv: -(kv[1][4] + kv[1][5]))
            for callee, v in rows[:14]:
                ir, d1 = cost(v)
                print(f'   {ir / steps / 1000:8.1f} k Ir {d1 / steps:7.0f} D1   {callee[:110]}')


if __name__ == '__main__':
    main()
