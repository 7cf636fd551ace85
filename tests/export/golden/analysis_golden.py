#!/usr/bin/env python3
"""Golden figures of the export analyses, worked out independently of the C++.

Builds small noisy projects (uniformity and rate rows in degrees C), and from the
written rules computes: the ramps, the automatic plateau placing and the
confirmed plateaus, the JJF1527-2015 rate and uniformity results, and the six
GB/T 42753-2023 results, with their texts in C and F at 2 decimals.

Regenerate (from the checkout's root):
    python3 tests/export/golden/analysis_golden.py > tests/export/golden/analysis_golden.json
"""
import json
import math
import sys

DECIMALS = 2


class Lcg:
    """A fixed pseudo-random sequence, so that the fixture never changes."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


def profile(pieces):
    """Row means from pieces: ("hold", t, rows) or ("ramp", from, to, rows)."""
    means = []
    for piece in pieces:
        if piece[0] == "hold":
            means += [piece[1]] * piece[2]
        else:
            _, a, b, rows = piece
            means += [a + (b - a) * (i + 1) / rows for i in range(rows)]
    return means


def rows_from_means(means, channels, interval, rng, noise):
    """Rows of values with two decimals, and times in ms with a small jitter."""
    times, values = [], []
    for i, m in enumerate(means):
        times.append(int(round(i * interval * 1000)) + int(rng.next() * 80))
        row = []
        for j in range(channels):
            offset = (j - (channels - 1) / 2.0) * 0.1
            row.append(round(m + offset + (rng.next() * 2 - 1) * noise, 2))
        values.append(row)
    return times, values


def mean(row, n):
    return sum(row) / n


def whole_seconds(t0, t1):
    d = t1 - t0
    return d // 1000 if d >= 0 else -((-d) // 1000)


# ---- Ramps: one per step pair, the cursor never goes back ----
def detect_ramps(values, steps, n):
    ramps = []
    cursor = 0
    count = len(values)
    for i in range(len(steps) - 1):
        s, t = steps[i][0], steps[i + 1][0]
        heating = i % 2 == 0
        start_thr = s + 5 if heating else s - 5
        end_thr = t - 5 if heating else t + 5

        def reaches(r, thr):
            m = mean(values[r], n)
            return m >= thr if heating else m <= thr

        while cursor < count and not reaches(cursor, start_thr):
            cursor += 1
        if cursor >= count - 1:
            break
        start = cursor
        while cursor < count and not reaches(cursor, end_thr):
            cursor += 1
        if cursor >= count - 1:
            break
        ramps.append([start, cursor])
    return ramps


# ---- Automatic plateau placing ----
def auto_segment(values, steps, n, interval, stability=0.1, discard=10.0, window=10.0):
    w = max(int(window / interval), 5)
    starts, ends = [], []
    r = 0
    count = len(values)
    for k, (p, hold) in enumerate(steps):
        m = int(hold * 60 / interval)
        if discard < 60:
            m = int(m - discard / interval)
        win = []
        found = False
        while r < count:
            win.append(mean(values[r], n))
            if len(win) > w:
                win.pop(0)
                ok = abs(p - values[r][0]) <= 1.5 and all(abs(win[i + 1] - win[i]) < stability
                                                          for i in range(len(win) - 1))
                if ok:
                    found = True
                    break
            r += 1
        if not found:
            break
        start = r - w
        r = start
        starts.append(start)
        end = start + m
        if start < end < count:
            ends.append(end)
        elif end > start and k == len(steps) - 1:
            ends.append(count - 1)
    if len(starts) != len(steps) or len(ends) != len(steps):
        return None
    return starts, ends


def confirm(times, values, steps, lines):
    """Lines are row indexes here (lines placed exactly on rows)."""
    plateaus = []
    cursor = 0
    for k in range(len(steps)):
        a, b = times[lines[2 * k]], times[lines[2 * k + 1]]
        group = []
        while cursor < len(times) and times[cursor] <= b:
            if times[cursor] > a:
                group.append(cursor)
            cursor += 1
        assert group, "no rows"
        first, last = group[0], group[-1]
        assert abs(values[first][0] - steps[k][0]) <= 1.5 and first < last, "mismatch"
        plateaus.append([first, last])
    return plateaus


# ---- JJF1527-2015 ----
def jjf_rate(ramps, times, values, n):
    if len(ramps) < 2:
        return None
    out = []
    for idx, heating in ((0, True), (1, False)):
        s, e = ramps[idx]
        a, b = mean(values[s], n), mean(values[e], n)
        secs = whole_seconds(times[s], times[e])
        rate = None if secs == 0 else ((b - a) if heating else (a - b)) / secs
        out.append({"startMean": a, "endMean": b, "seconds": secs, "rate": rate})
    return out


def jjf_uniformity(plateaus, values, steps, n):
    rows = []
    for i, (s, e) in enumerate(plateaus):
        c = e - s + 1
        sums = [0.0] * n
        total = 0.0
        lo, hi = 10000000.0, -10000000.0
        for r in range(s, e + 1):
            for j in range(n):
                v = values[r][j]
                sums[j] += v
                total += v
                lo = min(lo, v)
                hi = max(hi, v)
        rows.append([steps[i][0]] + [x / c for x in sums] + [hi - lo, total / (n * c)])
    # stable bubble sort, then the earliest of equal set points stays
    for i in range(len(rows)):
        for j in range(len(rows) - 1 - i):
            if rows[j][0] > rows[j + 1][0]:
                rows[j], rows[j + 1] = rows[j + 1], rows[j]
    kept = [rows[0]] if rows else []
    for row in rows[1:]:
        if row[0] != kept[-1][0]:
            kept.append(row)
    return kept


# ---- GB/T 42753-2023 ----
def gbt_counts(x):
    return int(15 / x), max(1, int(10 / x)), max(1, int(30 / x))


def gbt_rate(ramps, times, values, n, idx, heating):
    if len(ramps) < 5:
        return None
    s, e = ramps[idx]
    secs = whole_seconds(times[s], times[e])
    if secs == 0:
        return None
    change = mean(values[e], n) - mean(values[s], n)
    return (change if heating else -change) / secs


def gbt_volatility(plateaus, values, n, x):
    lead, _, window = gbt_counts(x)
    if not plateaus:
        return None
    best = None
    for s, e in plateaus:
        if e - s < lead + window:
            return None
        half = 0.0
        for j in range(n):
            col = [values[r][j] for r in range(s + lead, s + lead + window)]
            half += (max(col) - min(col)) * 0.5
        v = half / n
        best = v if best is None else max(best, v)
    return best


def gbt_samples(plateaus, x):
    lead, stride, _ = gbt_counts(x)
    out = []
    for s, e in plateaus:
        span = e - s
        if span < lead:
            out.append([])
            continue
        k = (span - lead) // stride
        out.append([s + lead + m * stride for m in range(k + 1)])
    return out


def gbt_accuracy(plateaus, values, steps, n, x):
    best = None
    for i, rows in enumerate(gbt_samples(plateaus, x)):
        if not rows:
            continue
        dev = 0.0
        for r in rows:
            dev += mean(values[r], n) - steps[i][0]
        a = abs(dev / len(rows))
        best = a if best is None else max(best, a)
    return best


def gbt_uniformity(plateaus, values, n, x):
    best = None
    for rows in gbt_samples(plateaus, x):
        for r in rows:
            spread = max(values[r][:n]) - min(values[r][:n])
            best = spread if best is None else max(best, spread)
    return best


def gbt_duration(plateaus, times, values, steps, n):
    """Around each 95.0 plateau: the row below 94.5 searched from its start row
    back to the previous plateau's end row (row 1 at the earliest) and from its
    end row on to the next plateau's start row (the last row at the latest);
    the plateau's own start or end row where a search finds none."""
    errors = []
    for i, (s, e) in enumerate(plateaus):
        if steps[i][0] != 95.0:
            continue
        low = max(1, plateaus[i - 1][1]) if i > 0 else 1
        high = plateaus[i + 1][0] if i + 1 < len(plateaus) else len(values) - 1
        before = next((r for r in range(s, low - 1, -1) if mean(values[r], n) < 94.5), s)
        after = next((r for r in range(e, high + 1) if mean(values[r], n) < 94.5), e)
        errors.append(int(whole_seconds(times[before], times[after]) - steps[i][1] * 60))
    if not errors:
        return None
    total = sum(errors)
    q = abs(total) // len(errors)
    return q if total >= 0 else -q


# ---- Texts ----
def fixed(x):
    text = "%.*f" % (DECIMALS, x)
    if text.startswith("-") and not any(c in "123456789" for c in text):
        text = text[1:]
    return text


def text(x, unit, difference):
    if x is None:
        return ""
    if unit == "F":
        x = x * 9.0 / 5.0 if difference else x * 9.0 / 5.0 + 32.0
    return fixed(x)


def build(case):
    rng = Lcg(case["seed"])
    n, x = case["channels"], case["interval"]
    u_times, u_values = rows_from_means(profile(case["uniformityProfile"]), n, x, rng, case["noise"])
    r_times, r_values = rows_from_means(profile(case["rateProfile"]), n, x, rng, case["noise"])
    steps, rate_steps = case["uniformitySteps"], case["rateSteps"]

    ramps = detect_ramps(r_values, rate_steps, n)
    assert len(ramps) == len(rate_steps) - 1, case["name"]
    ramps = case.get("ramps", ramps)

    out = {"name": case["name"], "interval": x, "channels": n, "start": "2024-05-01 09:00:00.000",
           "uniformityTimes": u_times, "uniformityValues": u_values, "uniformitySteps": steps,
           "rateTimes": r_times, "rateValues": r_values, "rateSteps": rate_steps, "detectedRamps": ramps}
    placed = auto_segment(u_values, steps, n, x)
    out["autoStarts"] = placed[0] if placed else None
    out["autoEnds"] = placed[1] if placed else None
    out["explicitPlateaus"] = "plateaus" in case
    if "plateaus" in case:
        plateaus = case["plateaus"]
    else:
        assert placed, case["name"]
        lines = [v for pair in zip(placed[0], placed[1]) for v in pair]
        plateaus = confirm(u_times, u_values, steps, lines)
    out["plateaus"] = plateaus

    rate = jjf_rate(ramps, r_times, r_values, n)
    out["jjfRate"] = rate
    out["jjfRateTexts"] = {}
    out["jjfUniformity"] = jjf_uniformity(plateaus, u_values, steps, n)

    g = {
        "heatingRate": gbt_rate(ramps, r_times, r_values, n, 4, True),
        "coolingRate": gbt_rate(ramps, r_times, r_values, n, 3, False),
        "volatility": gbt_volatility(plateaus, u_values, n, x),
        "accuracy": gbt_accuracy(plateaus, u_values, steps, n, x),
        "uniformity": gbt_uniformity(plateaus, u_values, n, x),
        "durationError": gbt_duration(plateaus, u_times, u_values, steps, n),
    }
    if g["heatingRate"] is None or g["coolingRate"] is None:
        code = 1
    elif g["volatility"] is None:
        code = 2
    elif g["accuracy"] is None:
        code = 3
    elif g["durationError"] is None:
        code = 5
    else:
        code = 0
    g["code"] = code
    out["gbt"] = g

    texts = {}
    for unit in ("C", "F"):
        t = {
            "heatingRate": text(g["heatingRate"], unit, True),
            "coolingRate": text(g["coolingRate"], unit, True),
            "volatility": ("\u00b1" + text(g["volatility"], unit, True)) if g["volatility"] is not None else "",
            "accuracy": text(g["accuracy"], unit, True),
            "uniformity": text(g["uniformity"], unit, True),
            "durationError": "" if g["durationError"] is None else str(g["durationError"]),
        }
        texts[unit] = t
        jt = []
        for r in (rate or []):
            jt += [text(r["startMean"], unit, False), text(r["endMean"], unit, False), str(r["seconds"]),
                   text(r["rate"], unit, True)]
        out["jjfRateTexts"][unit] = jt if rate else [""] * 8
    out["gbtTexts"] = texts
    return out


RATE_6 = [[45.0, 1.0], [95.0, 1.0], [45.0, 1.0], [95.0, 1.0], [45.0, 1.0], [95.0, 1.0]]


def rate_profile(rows_per_degree, hold):
    pieces = [("hold", 40.0, hold)]
    level = 40.0
    for target in (97.0, 43.0, 97.0, 43.0, 97.0):
        pieces.append(("ramp", level, target, int(abs(target - level) * rows_per_degree)))
        pieces.append(("hold", target, hold))
        level = target
    return pieces


CASES = [
    {   # 1 s: lead-in 15, stride 10, window 30; automatic placing
        "name": "interval 1 s", "seed": 11, "channels": 3, "interval": 1.0, "noise": 0.03,
        "uniformitySteps": [[72.0, 1.0], [95.0, 1.0]],
        "uniformityProfile": [("hold", 60.0, 5), ("ramp", 60.0, 72.3, 6), ("hold", 72.3, 70),
                              ("ramp", 72.3, 94.8, 10), ("hold", 94.8, 66), ("ramp", 94.8, 60.0, 12),
                              ("hold", 60.0, 10)],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.5, 4),
    },
    {   # 2 s: lead-in 7 (15 / 2 cut), stride 5, window 15
        "name": "interval 2 s", "seed": 23, "channels": 4, "interval": 2.0, "noise": 0.03,
        "uniformitySteps": [[45.0, 1.0], [72.0, 1.0], [95.0, 1.5]],
        "uniformityProfile": [("hold", 40.0, 3), ("ramp", 40.0, 45.2, 3), ("hold", 45.2, 36),
                              ("ramp", 45.2, 72.4, 8), ("hold", 72.4, 36), ("ramp", 72.4, 95.3, 7),
                              ("hold", 95.3, 50), ("ramp", 95.3, 50.0, 9), ("hold", 50.0, 6)],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.25, 3),
    },
    {   # 12 s, above 10 s: lead-in 1, stride 1 (not 0), window 2
        "name": "interval 12 s", "seed": 37, "channels": 2, "interval": 12.0, "noise": 0.03,
        "uniformitySteps": [[95.0, 4.0], [60.0, 4.0]],
        "uniformityProfile": [("hold", 70.0, 2), ("ramp", 70.0, 95.1, 3), ("hold", 95.1, 24),
                              ("ramp", 95.1, 59.8, 4), ("hold", 59.8, 24)],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.1, 2),
    },
    {   # 20 s: lead-in 0, stride 1, window 1 (not 0)
        "name": "interval 20 s", "seed": 41, "channels": 2, "interval": 20.0, "noise": 0.03,
        "uniformitySteps": [[95.0, 5.0]],
        "uniformityProfile": [("hold", 70.0, 2), ("ramp", 70.0, 95.15, 2), ("hold", 95.15, 20),
                              ("ramp", 95.15, 60.0, 3), ("hold", 60.0, 3)],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.06, 2),
    },
    {   # one plateau too short for the volatility window: no volatility, code 2
        "name": "short plateau", "seed": 53, "channels": 3, "interval": 1.0, "noise": 0.05,
        "uniformitySteps": [[72.0, 1.0], [95.0, 1.0]],
        "uniformityProfile": [("hold", 60.0, 5), ("ramp", 60.0, 72.2, 6), ("hold", 72.2, 70),
                              ("ramp", 72.2, 95.1, 10), ("hold", 95.1, 66), ("ramp", 95.1, 60.0, 12),
                              ("hold", 60.0, 10)],
        "plateaus": [[14, 73], [93, 132]],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.5, 4),
    },
    {   # 2 s: a plateau shorter than the lead-in gives no samples and reads nothing past its end
        "name": "plateau shorter than lead-in", "seed": 67, "channels": 2, "interval": 2.0, "noise": 0.05,
        "uniformitySteps": [[72.0, 1.0], [95.0, 1.0]],
        "uniformityProfile": [("hold", 60.0, 3), ("ramp", 60.0, 71.8, 3), ("hold", 71.8, 40),
                              ("ramp", 71.8, 95.2, 6), ("hold", 95.2, 40), ("ramp", 95.2, 60.0, 6),
                              ("hold", 60.0, 5)],
        "plateaus": [[10, 40], [55, 60]],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.25, 3),
    },
    {   # no plateau at 95.0: no duration error, code 5
        "name": "no 95 plateau", "seed": 79, "channels": 3, "interval": 1.0, "noise": 0.03,
        "uniformitySteps": [[60.0, 1.0], [94.9, 1.0]],
        "uniformityProfile": [("hold", 50.0, 5), ("ramp", 50.0, 60.0, 5), ("hold", 60.0, 70),
                              ("ramp", 60.0, 94.95, 10), ("hold", 94.95, 66), ("ramp", 94.95, 60.0, 12),
                              ("hold", 60.0, 10)],
        "rateSteps": RATE_6, "rateProfile": rate_profile(0.5, 4),
    },
]


def main():
    json.dump({"decimals": DECIMALS, "cases": [build(c) for c in CASES]}, sys.stdout, indent=1,
              ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
