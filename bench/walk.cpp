// A walk on a lattice: 100,000 moves of 5 pixels, each after a turn of 90
// degrees to the left or the right, every move shown on the window at
// once, beside its floor: the same cursor and line pixels written by bare
// loops. walk.py makes the same walk through another turtle module, for
// comparison only. WideWalk: 100,000 moves in a 5-pixel pen, of seeded
// random lengths and after seeded random turns, so that no stroke comes
// back, as where a turtle draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "bench/TurtleScene.h"

namespace {

using namespace bench_turtle;

constexpr int kMoves = 100000;
constexpr int kStep = 5;
// The walk stays within this many steps of the origin, well inside the view.
constexpr int kReach = 30;

// Headings 0, 90, 180 and 270 degrees (clockwise from up) and their steps.
constexpr std::array<int, 4> kDx = {0, 1, 0, -1};
constexpr std::array<int, 4> kDy = {-1, 0, 1, 0};

// The turns: true for left. A pseudo-random choice, turned the other way
// where it would leave the reach; walk.py makes the same choices.
const std::vector<char>& Turns() {
    static const std::vector<char> turns = [] {
        std::vector<char> v;
        v.reserve(kMoves);
        std::uint32_t seed = 12345;
        int x = 0, y = 0, dir = 0;
        for (int i = 0; i < kMoves; ++i) {
            seed = seed * 1103515245u + 12345u;
            bool left = (seed >> 16) & 1;
            auto ahead = [&](bool l) {
                const int d = (dir + (l ? 3 : 1)) % 4;
                const int nx = x + kDx[d], ny = y + kDy[d];
                return nx >= -kReach && nx <= kReach && ny >= -kReach && ny <= kReach;
            };
            if (!ahead(left)) left = !left;
            dir = (dir + (left ? 3 : 1)) % 4;
            x += kDx[dir];
            y += kDy[dir];
            v.push_back(left);
        }
        return v;
    }();
    return turns;
}

void BM_Walk(benchmark::State& state) {
    TTurtle* t = Fresh(state);
    if (!t) return;
    const std::vector<char>& turns = Turns();
    for (auto _ : state) {
        state.PauseTiming();
        t->PenUp();
        t->SetPos(0, 0);
        t->TurnLeft(t->Turtles(0).heading);
        t->PenDown();
        state.ResumeTiming();
        for (char left : turns) {
            if (left)
                t->TurnLeft(90);
            else
                t->TurnRight(90);
            t->Forward(kStep);
        }
        benchmark::DoNotOptimize(t->Color());
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    Shown().Settle();
}

void BM_WalkFloor(benchmark::State& state) {
    Buffers& b = Floors();
    std::array<Pixels, 4> cursors;
    for (int d = 0; d < 4; ++d) cursors[d] = CursorPixels(90 * d, 0, kClientWidth);
    const std::vector<char>& turns = Turns();
    for (auto _ : state) {
        raster::Color* win = b.WindowAt(kOriginWindowX, kOriginWindowY);
        raster::Color* bmp = b.BitmapAt(kOriginX, kOriginY);
        int dir = 0;
        for (char left : turns) {
            XorAt(win, cursors[dir]);
            dir = (dir + (left ? 3 : 1)) % 4;
            XorAt(win, cursors[dir]);
            XorAt(win, cursors[dir]);
            const std::ptrdiff_t winStep = kDy[dir] * kClientWidth + kDx[dir];
            const std::ptrdiff_t bmpStep = kDy[dir] * kScreenWidth + kDx[dir];
            for (int i = 0; i < kStep; ++i) bmp[i * bmpStep] = 0;
            bmp += kStep * bmpStep;
            benchmark::DoNotOptimize(*bmp);
            for (int i = 0; i < kStep; ++i) win[i * winStep] = 0;
            win += kStep * winStep;
            XorAt(win, cursors[dir]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

// The wide walk's moves: a turn of any angle, then 1 to 60 pixels on.
// Where a move would leave the reach it turns back the way it came (or,
// near a corner, towards the middle), so the walk stays on the window.
struct WideMove {
    double turn;
    int length;
};

const std::vector<WideMove>& WideMoves() {
    static const std::vector<WideMove> moves = [] {
        constexpr double kWideReach = 180;
        std::vector<WideMove> v;
        v.reserve(kMoves);
        std::mt19937 random(2027);
        std::uniform_real_distribution<double> turn(-180, 180);
        std::uniform_int_distribution<int> length(1, 60);
        double x = 0, y = 0, heading = 0;
        for (int i = 0; i < kMoves; ++i) {
            WideMove m{turn(random), length(random)};
            auto ahead = [&](double h, double& nx, double& ny) {
                const double a = h * 3.14159265358979323846 / 180;
                nx = x + m.length * std::sin(a);
                ny = y - m.length * std::cos(a);
                return std::abs(nx) <= kWideReach && std::abs(ny) <= kWideReach;
            };
            double nx = 0, ny = 0;
            if (!ahead(heading + m.turn, nx, ny)) m.turn += 180;
            // Turned back near a corner it may leave by the other side:
            // then it heads for the middle, less than a move away from
            // any side's reach.
            if (!ahead(heading + m.turn, nx, ny)) {
                m.turn = std::atan2(-x, y) * 180 / 3.14159265358979323846 - heading;
                ahead(heading + m.turn, nx, ny);
            }
            heading += m.turn;
            x = nx;
            y = ny;
            v.push_back(m);
        }
        return v;
    }();
    return moves;
}

void BM_WideWalk(benchmark::State& state) {
    TTurtle* t = Fresh(state);
    if (!t) return;
    const std::vector<WideMove>& moves = WideMoves();
    for (auto _ : state) {
        state.PauseTiming();
        t->PenUp();
        t->SetPos(0, 0);
        t->TurnLeft(t->Turtles(0).heading);
        t->Pen()->SetWidth(5);
        t->PenDown();
        state.ResumeTiming();
        for (const WideMove& m : moves) {
            t->TurnRight(m.turn);
            t->Forward(m.length);
        }
        benchmark::DoNotOptimize(t->Color());
    }
    t->Pen()->SetWidth(0);
    state.SetItemsProcessed(state.iterations() * kMoves);
    Shown().Settle();
}

// The wide walk's pixel work, made once: each move's stroke and cursor as
// runs of rows from a reference pixel, the shapes recorded once each (a
// stroke by its two ends' offset, a cursor by its corners' offsets from
// its tip), and per move which shapes where. The positions are worked out
// in doubles, where the turtle uses extended precision: a rounding may
// fall the other way now and then, which moves a shape by a pixel and
// leaves its pixel work as it was.
struct RowRun {
    int dy, dx, length;
};

std::vector<RowRun> RecordRuns(int half, const std::function<void(raster::Painter&, raster::Point)>& draw) {
    raster::Surface s(2 * half + 1, 2 * half + 1, 0);
    raster::Painter p(s);
    draw(p, {half, half});
    std::vector<RowRun> runs;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width();) {
            if (s.pixel(x, y) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < s.width() && s.pixel(end, y) != 0) ++end;
            runs.push_back({y - half, x - half, end - x});
            x = end;
        }
    return runs;
}

struct WideFloorWork {
    std::vector<std::vector<RowRun>> strokes, cursors;
    struct Move {
        int stroke, cursor;
        int fromX, fromY, tipX, tipY;
    };
    std::vector<Move> moves;
};

const WideFloorWork& WideWork() {
    static const WideFloorWork work = [] {
        WideFloorWork w;
        std::map<std::pair<int, int>, int> strokes;
        std::map<std::tuple<int, int, int, int>, int> cursors;
        double x = 0, y = 0, heading = 0;
        for (const WideMove& m : WideMoves()) {
            heading += m.turn;
            const double a = heading * 3.14159265358979323846 / 180;
            const double nx = x + m.length * std::sin(a), ny = y - m.length * std::cos(a);
            const int fx = static_cast<int>(std::lround(x)), fy = static_cast<int>(std::lround(y));
            const int tx = static_cast<int>(std::lround(nx)), ty = static_cast<int>(std::lround(ny));
            const auto stroke = strokes.try_emplace({tx - fx, ty - fy}, static_cast<int>(w.strokes.size()));
            if (stroke.second)
                w.strokes.push_back(RecordRuns(70, [&](raster::Painter& p, raster::Point o) {
                    p.draw_line(o, {o.x + tx - fx, o.y + ty - fy}, 5, 0xFFFFFF);
                }));
            const double sn = std::sin(a) * 12, cs = std::cos(a) * 12;
            const raster::Point tip{static_cast<int>(std::lround(nx + sn)), static_cast<int>(std::lround(ny - cs))};
            const raster::Point right{static_cast<int>(std::lround(nx + cs)), static_cast<int>(std::lround(ny + sn))};
            const raster::Point left{static_cast<int>(std::lround(nx - cs)), static_cast<int>(std::lround(ny - sn))};
            const auto cursor = cursors.try_emplace({right.x - tip.x, right.y - tip.y, left.x - tip.x, left.y - tip.y},
                                                    static_cast<int>(w.cursors.size()));
            if (cursor.second)
                w.cursors.push_back(RecordRuns(40, [&](raster::Painter& p, raster::Point o) {
                    p.set_draw_op(raster::DrawOp::XorPen);
                    const raster::Point corners[4] = {o, {o.x + right.x - tip.x, o.y + right.y - tip.y},
                                                      {o.x + left.x - tip.x, o.y + left.y - tip.y}, o};
                    p.draw_polyline(corners, 5, 0xFFFFFF);
                }));
            w.moves.push_back({stroke.first->second, cursor.first->second, fx, fy, tip.x, tip.y});
            x = nx;
            y = ny;
        }
        return w;
    }();
    return work;
}

void FillRuns(raster::Color* at, std::ptrdiff_t stride, const std::vector<RowRun>& runs, raster::Color c) {
    for (const RowRun& r : runs) std::fill(at + r.dy * stride + r.dx, at + r.dy * stride + r.dx + r.length, c);
}

void XorRuns(raster::Color* at, std::ptrdiff_t stride, const std::vector<RowRun>& runs) {
    for (const RowRun& r : runs)
        for (raster::Color* p = at + r.dy * stride + r.dx, *end = p + r.length; p < end; ++p) *p ^= 0xFFFFFF;
}

void BM_WideWalkFloor(benchmark::State& state) {
    Buffers& b = Floors();
    const WideFloorWork& work = WideWork();
    for (auto _ : state) {
        const WideFloorWork::Move* before = nullptr;
        for (const WideFloorWork::Move& m : work.moves) {
            if (before)
                XorRuns(b.WindowAt(kOriginWindowX + before->tipX, kOriginWindowY + before->tipY), kClientWidth,
                        work.cursors[static_cast<std::size_t>(before->cursor)]);
            const std::vector<RowRun>& stroke = work.strokes[static_cast<std::size_t>(m.stroke)];
            FillRuns(b.BitmapAt(kOriginX + m.fromX, kOriginY + m.fromY), kScreenWidth, stroke, 0);
            FillRuns(b.WindowAt(kOriginWindowX + m.fromX, kOriginWindowY + m.fromY), kClientWidth, stroke, 0);
            XorRuns(b.WindowAt(kOriginWindowX + m.tipX, kOriginWindowY + m.tipY), kClientWidth,
                    work.cursors[static_cast<std::size_t>(m.cursor)]);
            before = &m;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

BENCHMARK(BM_WideWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideWalkFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_turtle::RunOnScreen(argc, argv);
}
