#!/usr/bin/env node
// The browser tests of the web build, run by `./test web`: the page is served from
// build/web on a free port of 127.0.0.1 and played in headless Chromium.
//
//   menu     the main menu draws (the screenshot has many colours, not a blank canvas)
//   clicks   real mouse clicks at the buttons' places: play -> levels -> 1 starts level 1
//   replays  every shipped level's stored winning run, played in the page (?replay=...&fast=1),
//            reaches victory; each final state is compared with the native headless replay
//            of the same file (bit for bit, or by how much)
//   reload   a reload keeps the coins and skin a purchase in the shop left and the coins and
//            progress of a level won by its stored presses (input=)
//   damaged  a saved file made garbage in IndexedDB before the page loads: the game sets it
//            aside and starts afresh with the player told, as the native game does
//   tabs     a second tab on the same saved file runs read-only and says so
//   gamepad  a pad (the browser's Gamepad API, stubbed) moves the focus with its d-pad, A
//            presses play, B or Start goes back: plugged in while the menu shows, and there
//            at the start
//
//   node web/tests/run.js --root build/web --native build/release/zorv --content content
//                         [--out DIR] [--jobs N] [--only menu,clicks,replays,reload,damaged,tabs,gamepad]
//                         [--levels 1,5,60]
//
// Prints one line per check and closes with "N passed, N failed"; exits 1 on any failure.
// Screenshots go to --out (default /tmp/zorv-web-tests).
'use strict';

const {execFile} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const {serve} = require('../serve.js');
const {launch, freshPage, pngVariety, waitFor} = require('./browser.js');

const opts = {
    root: 'build/web',
    native: 'build/release/zorv',
    content: 'content',
    out: path.join(os.tmpdir(), 'zorv-web-tests'),
    jobs: Math.max(2, Math.min(os.cpus().length - 1, 8)),
    only: null,
    levels: null,
};
for (let i = 2; i < process.argv.length; i++) {
    const a = process.argv[i];
    const v = process.argv[++i];
    if (v === undefined) {
        console.error(`run.js: ${a} needs a value`);
        process.exit(2);
    }
    if (a === '--root') opts.root = v;
    else if (a === '--native') opts.native = v;
    else if (a === '--content') opts.content = v;
    else if (a === '--out') opts.out = v;
    else if (a === '--jobs') opts.jobs = Math.max(1, Number(v) || 1);
    else if (a === '--only') opts.only = new Set(v.split(','));
    else if (a === '--levels') opts.levels = new Set(v.split(',').map(Number));
    else {
        console.error(`run.js: unknown argument ${a}`);
        process.exit(2);
    }
}
fs.mkdirSync(opts.out, {recursive: true});

let passed = 0;
let failed = 0;
const notes = [];
function pass(name, detail) {
    passed++;
    console.log(`ok    ${name}${detail ? ': ' + detail : ''}`);
}
function fail(name, why, said) {
    failed++;
    console.log(`FAIL  ${name}: ${why}`);
    // What the page said last, minus the noise of a missing icon.
    const tail = (said || []).filter((l) => !/favicon/.test(l)).slice(-12);
    for (const l of tail) console.log(`        | ${l}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The state the page publishes (window.zorv), as plain data.
const zorvState = (page) =>
    page.evaluate(() => {
        const z = window.zorv || {};
        const out = {};
        for (const k of Object.keys(z)) if (typeof z[k] !== 'function') out[k] = z[k];
        return out;
    });

async function openGame(page, url, what, timeout = 120000) {
    await page.goto(url, {waitUntil: 'load', timeout});
    await waitFor(page, () => window.zorv && (window.zorv.ready || window.zorv.error), {timeout, what: `${what}: game start`});
    const z = await zorvState(page);
    if (z.error) throw new Error(`${what}: the page reports ${z.error}`);
    return z;
}

async function shot(page, name) {
    const file = path.join(opts.out, name + '.png');
    const png = await page.screenshot({path: file});
    return {file, png};
}

// ---- menu ----------------------------------------------------------------------------------

async function testMenu(browser, base) {
    const t = await freshPage(browser);
    try {
        await openGame(t.page, base + 'index.html', 'menu');
        // Past the 150 ms fade from black, with the backdrop's ball under way.
        await sleep(1500);
        const z = await zorvState(t.page);
        if (z.scene !== 'main_menu') throw new Error(`the page starts in "${z.scene}", not the main menu`);
        const {file, png} = await shot(t.page, 'menu');
        const v = await pngVariety(t.page, png);
        if (v.colours < 24 || v.topShare > 0.9)
            throw new Error(`the screenshot looks blank: ${v.colours} colours, the commonest covers ${pct(v.topShare)} (${file})`);
        pass('menu draws', `${v.colours} colours, the commonest covers ${pct(v.topShare)} (${file})`);
    } catch (e) {
        fail('menu draws', e.message, t.said);
    } finally {
        await t.close();
    }
}

const pct = (x) => `${Math.round(x * 100)} %`;

// ---- clicks --------------------------------------------------------------------------------

// The middle of the running scene's button named `name`, in page pixels, from the game's own
// list of its buttons (window.zorv.buttons()).
async function buttonAt(page, name) {
    const list = await page.evaluate(() => (window.zorv && typeof window.zorv.buttons === 'function' ? window.zorv.buttons() : null));
    if (!Array.isArray(list)) throw new Error('the page publishes no window.zorv.buttons()');
    const b = list.find((x) => x.name === name) || list.find((x) => (x.text || '').trim().toLowerCase() === name);
    if (!b) throw new Error(`no button "${name}" among ${list.map((x) => x.name).join(', ')}`);
    return {x: b.x + b.w / 2, y: b.y + b.h / 2};
}

async function clickButton(page, name, nextScene) {
    const at = await buttonAt(page, name);
    await page.mouse.move(at.x, at.y, {steps: 4});
    await page.mouse.down();
    await sleep(60);
    await page.mouse.up();
    await waitFor(page, (s) => window.zorv.scene === s && window.zorv.ready, {arg: nextScene, timeout: 30000, what: `after "${name}", the scene ${nextScene}`});
}

async function testClicks(browser, base) {
    const t = await freshPage(browser);
    try {
        await openGame(t.page, base + 'index.html', 'clicks');
        await sleep(800);
        await clickButton(t.page, 'play', 'mode_select');
        await sleep(500);
        await clickButton(t.page, 'levels', 'level_select');
        await sleep(500);
        await clickButton(t.page, 'level1', 'level1');
        await sleep(800);
        await shot(t.page, 'clicks-level1-before-tap');
        // The first tap starts the ball: steps begin to count.
        const before = (await zorvState(t.page)).steps || 0;
        await t.page.mouse.click(640, 500);
        await sleep(1500);
        const z = await zorvState(t.page);
        const {file, png} = await shot(t.page, 'clicks-level1-running');
        const v = await pngVariety(t.page, png);
        if (z.scene !== 'level1') throw new Error(`the tap left level 1 for "${z.scene}"`);
        if (v.colours < 24) throw new Error(`level 1 looks blank: ${v.colours} colours (${file})`);
        pass('play -> levels -> 1 starts level 1', `steps ${before} -> ${z.steps}, ${v.colours} colours (${file})`);
    } catch (e) {
        fail('play -> levels -> 1 starts level 1', e.message, t.said);
    } finally {
        await t.close();
    }
}

// ---- replays -------------------------------------------------------------------------------

function levelList() {
    const build = JSON.parse(fs.readFileSync(path.join(opts.content, 'build.json'), 'utf8'));
    const last = (build.after_levels_from || 61) - 1;
    const levels = [];
    for (let i = 1; i <= last && i < build.scenes.length; i++) {
        if (opts.levels && !opts.levels.has(i)) continue;
        const scene = build.scenes[i];
        const replay = path.join(opts.content, 'replays', scene + '.txt');
        const header = fs.existsSync(replay) ? fs.readFileSync(replay, 'utf8').slice(0, 2000) : '';
        const frames = Number((header.match(/^# frames: (\d+)/m) || [])[1] || 0);
        levels.push({index: i, scene, replay, rel: `content/replays/${scene}.txt`, frames});
    }
    return levels;
}

function nativeReplay(level) {
    return new Promise((resolve) => {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorv-web-native-'));
        const report = path.join(dir, 'report.json');
        execFile(opts.native,
            ['--headless', '--replay', level.replay, '--content', opts.content, '--data-dir', path.join(dir, 'data'), '--report', report],
            {env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, timeout: 300000},
            (err, stdout, stderr) => {
                let r = null;
                try {
                    r = JSON.parse(fs.readFileSync(report, 'utf8'));
                } catch (e) {
                    r = {error: (err ? err.message : 'no report') + ' ' + String(stderr).slice(-300)};
                }
                fs.rmSync(dir, {recursive: true, force: true});
                resolve(r);
            });
    });
}

// The fields of a final state that say where the run ended, compared exactly.
const BALL_FIELDS = ['x', 'y', 'z', 'vx', 'vy', 'victory', 'gameOver'];

function compareFinal(web, native) {
    const diffs = [];
    let maxDelta = 0;
    for (const k of ['scene', 'steps', 'frames']) if (web[k] !== native[k]) diffs.push(`${k} ${web[k]} (native ${native[k]})`);
    const wb = web.ball || {};
    const nb = native.ball || {};
    for (const k of BALL_FIELDS) {
        if (wb[k] === nb[k]) continue;
        if (typeof wb[k] === 'number' && typeof nb[k] === 'number') {
            maxDelta = Math.max(maxDelta, Math.abs(wb[k] - nb[k]));
            diffs.push(`${k} by ${Math.abs(wb[k] - nb[k]).toExponential(2)}`);
        } else diffs.push(`${k} ${wb[k]} (native ${nb[k]})`);
    }
    return {same: diffs.length === 0, diffs, maxDelta};
}

async function webReplay(browser, base, level) {
    const t = await freshPage(browser);
    const started = Date.now();
    try {
        await openGame(t.page, `${base}index.html?replay=${encodeURIComponent(level.rel)}&fast=1`, `level ${level.index}`);
        // One picture halfway through the run, one at its end.
        let midShot = false;
        const deadline = Date.now() + 600000;
        for (;;) {
            const z = await zorvState(t.page);
            if (z.error) throw new Error(`the page reports ${z.error}`);
            if (z.finished) break;
            if (!midShot && level.frames && z.frames >= level.frames / 2) {
                await shot(t.page, `replay-${String(level.index).padStart(2, '0')}-mid`);
                midShot = true;
            }
            if (Date.now() > deadline) throw new Error(`the replay did not finish within 600 s (frame ${z.frames} of ${level.frames})`);
            await sleep(40);
        }
        await sleep(100);  // the last frame drawn
        const end = await shot(t.page, `replay-${String(level.index).padStart(2, '0')}-end`);
        const v = await pngVariety(t.page, end.png);
        if (v.colours < 24) throw new Error(`the page shows nothing where the run ended: ${v.colours} colours (${end.file})`);
        const z = await zorvState(t.page);
        let final;
        try {
            final = typeof z.finalState === 'string' ? JSON.parse(z.finalState) : z.finalState;
        } catch (e) {
            throw new Error(`its finalState is not JSON: ${String(z.finalState).slice(0, 200)}`);
        }
        if (!final || !final.ball) throw new Error(`the finished replay left no final state with a ball (${JSON.stringify(z).slice(0, 300)})`);
        return {final, seconds: (Date.now() - started) / 1000, said: t.said};
    } finally {
        await t.close();
    }
}

async function testReplays(browser, base) {
    const levels = levelList();
    if (levels.length === 0) return fail('replays', 'no levels in the build list');
    const queue = levels.slice();
    const results = new Map();
    const t0 = Date.now();
    async function worker() {
        for (let level = queue.shift(); level; level = queue.shift()) {
            const name = `level ${level.index} (${level.scene}) replay`;
            if (!fs.existsSync(level.replay)) {
                fail(name, `no stored run at ${level.replay}`);
                continue;
            }
            try {
                const [web, native] = await Promise.all([webReplay(browser, base, level), nativeReplay(level)]);
                const b = web.final.ball;
                const won = b.victory === true && b.gameOver !== true;
                // Without the native run there is nothing to compare with: that fails too.
                if (native.error || !native.ball) {
                    fail(name, `the native headless replay gave no final state: ${String(native.error || JSON.stringify(native)).slice(0, 400)}`);
                    continue;
                }
                const cmp = compareFinal(web.final, native);
                results.set(level.index, cmp);
                const same = cmp.same ? 'same final state as native, bit for bit'
                    : `differs from native: ${cmp.diffs.join(', ')}`;
                const where = `x ${b.x}, step ${web.final.steps}, ${web.seconds.toFixed(1)} s`;
                if (won) pass(name, `victory (${where}); ${same}`);
                else fail(name, `no victory: victory ${b.victory}, gameOver ${b.gameOver} (${where}); ${same}`, web.said);
            } catch (e) {
                fail(name, e.message);
            }
        }
    }
    await Promise.all(Array.from({length: Math.min(opts.jobs, levels.length)}, worker));
    const same = [...results.values()].filter((r) => r.same).length;
    const worst = Math.max(0, ...[...results.values()].map((r) => (Number.isFinite(r.maxDelta) ? r.maxDelta : 0)));
    notes.push(`replays: ${same} of ${results.size} levels end on the native final state bit for bit` +
        (same < results.size ? `; the largest difference in a ball field is ${worst.toExponential(2)}` : '') +
        ` (${((Date.now() - t0) / 1000).toFixed(0)} s with ${opts.jobs} pages at once)`);
}

// ---- saved state ---------------------------------------------------------------------------

// Main menu -> shop -> skins, and a click on the price of skin 1 (50 coins); waits until the
// coins have changed from `coins`.
async function buySkin1(page, coins) {
    await sleep(800);
    await clickButton(page, 'shop', 'shop');
    await sleep(500);
    await clickButton(page, 'skins', 'skins');
    await sleep(500);
    const buy = await buttonAt(page, 'P1');
    await page.mouse.click(buy.x, buy.y);
    await waitFor(page, (c) => window.zorv.coins !== c, {arg: coins, timeout: 10000, what: 'the purchase of skin 1'});
    await sleep(300);
}

async function testReload(browser, base) {
    const t = await freshPage(browser);
    try {
        // A purchase in the shop, made with clicks, changes the coins and what the player
        // owns. (A stored run played in the page changes nothing saved: it plays on a copy.)
        const first = await openGame(t.page, base + 'index.html', 'reload: first start');
        await buySkin1(t.page, first.coins);
        const shopped = await zorvState(t.page);
        // Level 2 won by its stored presses played into an ordinary session (input=): its
        // first-completion coins and its mark in the progress string are saved.
        const progressBefore = await t.page.evaluate(() => window.zorv.pref('s'));
        await openGame(t.page, `${base}index.html?input=content/replays/level2.txt&fast=1`, 'reload: level 2');
        await waitFor(t.page, () => window.zorv.victory || window.zorv.error, {timeout: 300000, what: 'reload: level 2 won by its stored presses'});
        await t.page.evaluate(() => window.zorv.saved());
        const bought = await zorvState(t.page);
        const progress = await t.page.evaluate(() => window.zorv.pref('s'));
        if (!(bought.coins > shopped.coins)) throw new Error(`winning level 2 left the coins at ${bought.coins} (from ${shopped.coins})`);
        if (progress === progressBefore) throw new Error(`winning level 2 left the progress string as it was ("${progress}")`);
        // A new load of the plain page: what a player's reload or return finds.
        await t.page.goto(base + 'index.html', {waitUntil: 'load'});
        await waitFor(t.page, () => window.zorv && (window.zorv.ready || window.zorv.error), {timeout: 120000, what: 'reload: the reloaded game'});
        const after = await zorvState(t.page);
        if (after.error) throw new Error(`the reloaded page reports ${after.error}`);
        if (after.coins !== bought.coins) throw new Error(`after the reload the coins are ${after.coins}, not the ${bought.coins} saved`);
        const progressAfter = await t.page.evaluate(() => window.zorv.pref('s'));
        if (progressAfter !== progress) throw new Error(`after the reload the progress string is "${progressAfter}", not the "${progress}" saved`);
        await sleep(800);
        await clickButton(t.page, 'shop', 'shop');
        await sleep(500);
        await clickButton(t.page, 'skins', 'skins');
        await sleep(500);
        await shot(t.page, 'reload-skins');
        await buttonAt(t.page, 'U1').catch(() => {
            throw new Error('after the reload skin 1 is for sale again (no "use" button U1)');
        });
        pass('a reload keeps the saved coins and progress', `${first.coins} at first start, ${shopped.coins} after buying skin 1, ${bought.coins} after winning level 2, ${after.coins} after the reload; skin 1 and level 2 still won`);
    } catch (e) {
        fail('a reload keeps the saved coins and progress', e.message, t.said);
    } finally {
        await t.close();
    }
}

// Lists or rewrites IndexedDB from a page of the game's origin. The game's file system keeps
// each file as one record (path -> {timestamp, mode, contents}) in a database named after
// its mount point; the store file is found by its name, wherever the game mounted it.
const idbFind = (page) =>
    page.evaluate(async () => {
        const dbs = await indexedDB.databases();
        const found = [];
        for (const {name} of dbs) {
            const db = await new Promise((res, rej) => {
                const r = indexedDB.open(name);
                r.onsuccess = () => res(r.result);
                r.onerror = () => rej(r.error);
            });
            for (const storeName of db.objectStoreNames) {
                const keys = await new Promise((res, rej) => {
                    const r = db.transaction(storeName).objectStore(storeName).getAllKeys();
                    r.onsuccess = () => res(r.result);
                    r.onerror = () => rej(r.error);
                });
                for (const k of keys) found.push({db: name, store: storeName, key: String(k)});
            }
            db.close();
        }
        return found;
    });

async function idbDamage(page, entry, siblings) {
    return page.evaluate(async ({db: dbName, store, key}, drop) => {
        const db = await new Promise((res, rej) => {
            const r = indexedDB.open(dbName);
            r.onsuccess = () => res(r.result);
            r.onerror = () => rej(r.error);
        });
        const tx = db.transaction(store, 'readwrite');
        const os = tx.objectStore(store);
        const old = await new Promise((res) => {
            const r = os.get(key);
            r.onsuccess = () => res(r.result);
        });
        // Garbage of a plausible size: not a database at all.
        const junk = new Uint8Array(8192);
        for (let i = 0; i < junk.length; i++) junk[i] = (i * 131 + 7) & 0xff;
        os.put({...old, timestamp: new Date(), contents: junk}, key);
        for (const k of drop) os.delete(k);
        await new Promise((res, rej) => {
            tx.oncomplete = res;
            tx.onerror = () => rej(tx.error);
        });
        db.close();
        return junk.length;
    }, entry, siblings);
}

async function testDamaged(browser, base) {
    const t = await freshPage(browser);
    try {
        // A first start writes the store to IndexedDB; a purchase makes it differ from a fresh one.
        const first = await openGame(t.page, base + 'index.html', 'damaged: first start');
        await buySkin1(t.page, first.coins);
        await t.page.evaluate(() => window.zorv.saved());
        // Off the game (a page of the same origin without it), the file is made garbage.
        await t.page.goto(base + 'no-game-here.txt', {waitUntil: 'load'});
        const entries = await idbFind(t.page);
        const file = entries.find((e) => /prefs\.sqlite$/.test(e.key));
        if (!file) throw new Error(`no saved file in IndexedDB after a first start: ${entries.map((e) => e.key).join(', ') || 'nothing'}`);
        const sidecars = entries.filter((e) => e.db === file.db && e.key.startsWith(file.key + '-')).map((e) => e.key);
        await idbDamage(t.page, file, sidecars);
        // The game meets the garbage at its start.
        const z = await openGame(t.page, base + 'index.html', 'damaged: start over garbage');
        await sleep(1200);
        const {file: pic} = await shot(t.page, 'damaged-start');
        const after = await zorvState(t.page);
        const problems = [];
        if (after.scene !== 'main_menu') problems.push(`started in "${after.scene}"`);
        if (!after.storeNotice) problems.push('the player is not told (storeNotice is empty)');
        if (after.coins !== 200) problems.push(`a fresh store holds 200 coins, this one ${after.coins}`);
        await t.page.evaluate(() => window.zorv.saved());
        // The damaged file is kept under another name for whoever wants to look at it.
        await t.page.goto(base + 'no-game-here.txt', {waitUntil: 'load'});
        const later = await idbFind(t.page);
        const aside = later.filter((e) => e.db === file.db && e.key !== file.key && e.key.startsWith(file.key) && !sidecars.includes(e.key) && !/-(wal|shm|journal)$/.test(e.key));
        if (aside.length === 0) problems.push(`the damaged file was not kept aside (IndexedDB holds ${later.map((e) => e.key).join(', ')})`);
        // And the fresh store is sound: the next start says nothing more.
        const again = await openGame(t.page, base + 'index.html', 'damaged: the start after');
        await sleep(500);
        const again2 = await zorvState(t.page);
        if (again2.storeNotice) problems.push(`the start after the recovery still says "${again2.storeNotice}"`);
        if (problems.length) throw new Error(problems.join('; ') + ` (${pic})`);
        pass('a damaged saved file recovers', `"${z.storeNotice || after.storeNotice}"; kept aside as ${aside.map((e) => e.key).join(', ')}; ${again.coins} coins after (${pic})`);
    } catch (e) {
        fail('a damaged saved file recovers', e.message, t.said);
    } finally {
        await t.close();
    }
}

// Two tabs of the game on one saved file: the first keeps writing, the later one runs
// read-only and says so, so that neither overwrites the other's progress.
async function testTwoTabs(browser, base) {
    const t = await freshPage(browser);
    let second = null;
    try {
        await openGame(t.page, base + 'index.html', 'two tabs: the first');
        second = await t.context.newPage();
        await second.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
        const z2 = await openGame(second, base + 'index.html', 'two tabs: the second');
        await sleep(800);
        const {file} = await shot(second, 'two-tabs-second');
        const z1 = await zorvState(t.page);
        const problems = [];
        if (z1.readOnly) problems.push('the first tab went read-only');
        if (!z2.readOnly) problems.push('the second tab writes too');
        if (z2.readOnly && !z2.storeNotice) problems.push('the second tab does not say it saves nothing');
        if (problems.length) throw new Error(problems.join('; ') + ` (${file})`);
        pass('a second tab runs read-only', `"${z2.storeNotice}" (${file})`);
    } catch (e) {
        fail('a second tab runs read-only', e.message, t.said);
    } finally {
        if (second) await second.close().catch(() => {});
        await t.close();
    }
}

// ---- gamepad -------------------------------------------------------------------------------

// A pad in the page's Gamepad API, installed before the page's scripts run: the standard
// layout (A 0, B 1, Start 9, d-pad 12-15), with no pad listed until window.zorvTestPad.plug()
// (a browser lists a pad once it has seen one of its buttons, and then says
// "gamepadconnected"), or listed from the start when the page is loaded with #pad.
// Each change of a button moves the pad's timestamp on, as a browser does.
function installTestPad() {
    const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
    const pad = {id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: [0, 0, 0, 0], buttons};
    let list = location.hash === '#pad' ? [pad, null, null, null] : [null, null, null, null];
    navigator.getGamepads = () => list;
    window.zorvTestPad = {
        plug() {
            list = [pad, null, null, null];
            pad.timestamp = performance.now();
            const e = new Event('gamepadconnected');
            e.gamepad = pad;
            window.dispatchEvent(e);
        },
        set(i, down) {
            buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0};
            pad.timestamp = performance.now();
        },
    };
}

const PAD = {A: 0, B: 1, START: 9, UP: 12, DOWN: 13};

// Presses and releases a pad button, each held over several of the game's frames.
async function padPress(page, button) {
    await page.evaluate((b) => window.zorvTestPad.set(b, true), button);
    await sleep(150);
    await page.evaluate((b) => window.zorvTestPad.set(b, false), button);
    await sleep(250);
}

const focusedButton = async (page) => {
    const list = await page.evaluate(() => window.zorv.buttons());
    const f = list.find((b) => b.focused);
    return f ? f.name : null;
};

// Down, Down, Up on the main menu's column, then A on play and `back` (B or Start) on the
// next screen.
async function padWalk(page, what, back) {
    const seen = [];
    for (const b of [PAD.DOWN, PAD.DOWN, PAD.UP]) {
        await padPress(page, b);
        seen.push(await focusedButton(page));
    }
    // The first press shows the focus where it starts; the next ones move it.
    if (!seen[0] || seen[1] === seen[0] || seen[2] !== seen[0])
        throw new Error(`${what}: the d-pad moved the focus ${seen.map((n) => n || 'nowhere').join(' -> ')}`);
    if (seen[0] !== 'play') throw new Error(`${what}: the focus starts on "${seen[0]}", not play`);
    await page.evaluate((b) => window.zorvTestPad.set(b, true), PAD.A);
    await sleep(150);
    await page.evaluate((b) => window.zorvTestPad.set(b, false), PAD.A);
    await waitFor(page, () => window.zorv.scene === 'mode_select', {timeout: 10000, what: `${what}: A on play, the mode screen`});
    await sleep(400);
    await padPress(page, back);
    await waitFor(page, () => window.zorv.scene === 'main_menu', {timeout: 10000, what: `${what}: ${back === PAD.B ? 'B' : 'Start'}, back to the main menu`});
    return seen.join(' -> ');
}

async function testGamepad(browser, base) {
    const t = await freshPage(browser);
    try {
        await t.page.evaluateOnNewDocument(installTestPad);
        await openGame(t.page, base + 'index.html', 'gamepad');
        await sleep(800);
        await t.page.evaluate(() => window.zorvTestPad.plug());
        await sleep(200);
        const plugged = await padWalk(t.page, 'a pad plugged in', PAD.B);
        await shot(t.page, 'gamepad-back');
        // Off the game and back (a new hash alone loads nothing), with the pad listed already.
        await t.page.goto(base + 'no-game-here.txt', {waitUntil: 'load'});
        await openGame(t.page, base + 'index.html#pad', 'gamepad at the start');
        await sleep(800);
        const atStart = await padWalk(t.page, 'a pad there at the start', PAD.START);
        pass('a gamepad moves the focus and presses buttons', `plugged in: focus ${plugged}, A -> mode_select, B -> main_menu; there at the start: ${atStart}, A, Start back`);
    } catch (e) {
        fail('a gamepad moves the focus and presses buttons', e.message, t.said);
    } finally {
        await t.close();
    }
}

// ---- main ----------------------------------------------------------------------------------

(async () => {
    const t0 = Date.now();
    if (!fs.existsSync(path.join(opts.root, 'index.html'))) {
        fail('web build', `${opts.root}/index.html is missing (scripts/build-web builds it)`);
        console.log(`${passed} passed, ${failed} failed`);
        process.exit(1);
    }
    const {server, url} = await serve({root: opts.root, port: 0});
    let launched;
    try {
        launched = await launch();
    } catch (e) {
        server.close();
        fail('browser', `headless Chromium does not start: ${e.message}`);
        console.log(`${passed} passed, ${failed} failed`);
        process.exit(1);
    }
    const {browser} = launched;
    console.log(`web tests: ${url} in ${await browser.version()}, screenshots in ${opts.out}`);
    const want = (n) => !opts.only || opts.only.has(n);
    try {
        if (want('menu')) await testMenu(browser, url);
        if (want('clicks')) await testClicks(browser, url);
        if (want('reload')) await testReload(browser, url);
        if (want('damaged')) await testDamaged(browser, url);
        if (want('tabs')) await testTwoTabs(browser, url);
        if (want('gamepad')) await testGamepad(browser, url);
        if (want('replays')) await testReplays(browser, url);
    } finally {
        await launched.close();
        server.close();
    }
    for (const n of notes) console.log(n);
    console.log(`web tests took ${((Date.now() - t0) / 1000).toFixed(0)} s`);
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
})().catch((e) => {
    console.error(e && e.stack ? e.stack : e);
    console.log(`${passed} passed, ${failed + 1} failed`);
    process.exit(1);
});
