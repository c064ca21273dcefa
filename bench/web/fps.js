#!/usr/bin/env node
// Frame rate of the web build in headless Chromium (software WebGL 2), against its anchor:
// the bare cube loop of render_bench built for the web (bench/web/bare_cubes.cpp).
//
//   level 1       the whole game playing level 1's stored run at its own frame times, one
//                 game frame per browser frame (scripts, physics, drawing, interface)
//   bare cubes N  clear, one instanced draw of N cubes with the mesh shader, blit (N = 30, 300;
//                 at 3000 the page of this Chromium dies under SwiftShader with the frame cap lifted)
//
// The browser's frame cap and vsync are lifted, so each figure is what the page can do, not
// 60. A bench, not a test: it prints figures and fails only when a page cannot run.
//
//   node bench/web/fps.js [--game build/web] [--cubes build/web-bench] [--seconds 8]
'use strict';

const path = require('path');
const {serve} = require('../../web/serve.js');
const {launch, freshPage, waitFor} = require('../../web/tests/browser.js');

const opts = {game: 'build/web', cubes: 'build/web-bench', seconds: 8};
for (let i = 2; i < process.argv.length; i += 2) {
    const [a, v] = [process.argv[i], process.argv[i + 1]];
    if (a === '--game') opts.game = v;
    else if (a === '--cubes') opts.cubes = v;
    else if (a === '--seconds') opts.seconds = Number(v) || 8;
    else {
        console.error(`fps.js: unknown argument ${a}`);
        process.exit(2);
    }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Frames counted by `count` (run in the page, returning {frames, t, done} with t from the
// page's own clock, so that a busy page's slow answers do not stretch the window), after a
// warm-up of 60 frames, until `seconds` have passed or the page is done (the stored run has ended).
async function measure(page, count, seconds) {
    // The warm-up: the first 60 frames (shaders are compiled and the content is read then).
    let a = await page.evaluate(count);
    while (a.frames < 60 && !a.done) {
        await sleep(50);
        a = await page.evaluate(count);
    }
    if (a.done) throw new Error('the page ended before its first 60 frames');
    let b = a;
    while (!b.done && b.t - a.t < seconds * 1000) {
        await sleep(50);
        b = await page.evaluate(count);
    }
    const s = (b.t - a.t) / 1000;
    const frames = b.frames - a.frames;
    return {fps: frames / s, frames, seconds: s, ended: !!b.done};
}

// Each page gets a browser of its own: one page's load never runs beside another's.
async function withPage(fn) {
    const {browser, close} = await launch({extraArgs: ['--disable-gpu-vsync', '--disable-frame-rate-limit']});
    const t = await freshPage(browser);
    // Both pages are counted alike: browser animation frames that ran a frame callback
    // (distinct frame times, so two callbacks in one frame count once).
    await t.page.evaluateOnNewDocument(() => {
        const raf = window.requestAnimationFrame.bind(window);
        let last = -1;
        window.__benchFrames = 0;
        window.requestAnimationFrame = (cb) => raf((time) => {
            if (time !== last) {
                last = time;
                window.__benchFrames++;
            }
            cb(time);
        });
    });
    try {
        return await fn(t.page, browser);
    } finally {
        await t.close();
        await close();
    }
}

(async () => {
    const game = await serve({root: opts.game, port: 0});
    const cubes = await serve({root: opts.cubes, port: 0});
    const rows = [];
    let failed = false;
    try {
        let version = '';
        rows.push(await withPage(async (page, browser) => {
            version = await browser.version();
            await page.goto(game.url + 'index.html?replay=content/replays/level1.txt', {waitUntil: 'load'});
            await waitFor(page, () => window.zorv && (window.zorv.ready || window.zorv.error), {timeout: 120000, what: 'the game'});
            const r = await measure(page, () => ({frames: window.__benchFrames, t: performance.now(), done: !!window.zorv.finished}), opts.seconds);
            return {name: 'level 1 (whole game)', ...r, note: r.ended ? '(up to the end of the stored run)' : ''};
        }));
        console.log(`web frame rate, 1280 x 720, ${version}, software WebGL 2 (no frame cap, no vsync), ${opts.seconds} s a figure`);
        for (const n of [30, 300]) {
            rows.push(await withPage(async (page) => {
                await page.goto(`${cubes.url}bare_cubes.html?cubes=${n}`, {waitUntil: 'load'});
                await waitFor(page, () => window.zorvBench && (window.zorvBench.frames > 0 || window.zorvBench.error), {timeout: 60000, what: 'the cube loop'});
                const err = await page.evaluate(() => window.zorvBench.error);
                if (err) throw new Error(err);
                const r = await measure(page, () => ({frames: window.__benchFrames, t: performance.now()}), opts.seconds);
                return {name: `bare cubes ${n}`, ...r};
            }));
        }
    } catch (e) {
        console.error(`fps.js: ${e.message}`);
        failed = true;
    } finally {
        game.server.close();
        cubes.server.close();
    }
    for (const r of rows) {
        console.log(`${r.name.padEnd(22)} ${r.fps.toFixed(1).padStart(7)} fps  ${(1000 / r.fps).toFixed(2).padStart(7)} ms a frame  (${r.frames} frames in ${r.seconds.toFixed(1)} s) ${r.note || ''}`);
    }
    const lvl = rows.find((r) => r.name.startsWith('level 1'));
    for (const r of rows.filter((x) => x.name.startsWith('bare'))) {
        if (lvl) console.log(`level 1 against ${r.name}: ${(lvl.fps / r.fps).toFixed(3)} of its frame rate, ${(r.fps / lvl.fps).toFixed(1)} times its frame time`);
    }
    process.exit(failed ? 1 : 0);
})();
