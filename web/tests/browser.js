// Headless Chromium for the browser tests and the frame-rate bench: found on PATH (or in
// $CHROMIUM), driven through puppeteer-core, drawing WebGL 2 in software (ANGLE over
// SwiftShader), since the machines that run the tests have no GPU.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
    const named = process.env.CHROMIUM;
    if (named) {
        if (!fs.existsSync(named)) throw new Error(`$CHROMIUM is ${named}, which does not exist`);
        return named;
    }
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const p = path.join(dir, name);
            try {
                fs.accessSync(p, fs.constants.X_OK);
                return p;
            } catch (e) { /* next */ }
        }
    }
    throw new Error('no chromium on PATH (apt-get install chromium, or set $CHROMIUM)');
}

// Flags: software WebGL 2, and none of the browser's own network traffic (updates, sync,
// safe browsing), which a machine without internet would only see refused. The sandbox
// cannot start as root; everyone else keeps it.
function chromiumArgs({width, height, extraArgs = []}) {
    const args = [
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--ignore-gpu-blocklist',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        '--disable-default-apps',
        '--disable-extensions',
        '--no-first-run',
        '--no-default-browser-check',
        '--mute-audio',
        '--autoplay-policy=no-user-gesture-required',
        // Pages in the background keep their frame rate: the replays run side by side.
        '--disable-background-timer-throttling',
        '--disable-renderer-backgrounding',
        '--disable-backgrounding-occluded-windows',
        `--window-size=${width},${height}`,
    ];
    args.push(...extraArgs);
    if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
    return args;
}

async function launch({width = 1280, height = 720, userDataDir, extraArgs = []} = {}) {
    const dataDir = userDataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'zorv-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: findChromium(),
        headless: true,
        args: chromiumArgs({width, height, extraArgs}),
        userDataDir: dataDir,
        defaultViewport: {width, height, deviceScaleFactor: 1},
        protocolTimeout: 600000,
    });
    const close = async () => {
        await browser.close().catch(() => {});
        if (!userDataDir) fs.rmSync(dataDir, {recursive: true, force: true});
    };
    return {browser, close};
}

// A page in a storage context of its own (its own IndexedDB), so that each replay and each
// saved-state test starts from a fresh store. Console errors and page errors are kept for
// the report of a failed test.
async function freshPage(browser, {width = 1280, height = 720} = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 1});
    const said = [];
    page.on('console', (m) => said.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => said.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => said.push(`request failed: ${r.url()} ${r.failure() && r.failure().errorText}`));
    return {context, page, said, close: () => context.close().catch(() => {})};
}

// How varied a PNG is: the number of distinct colours (quantised to 5 bits per channel) and
// the share of its most common one, measured by the page itself through a 2D canvas.
// A blank or single-colour canvas has 1-2 colours and a top share near 1.
async function pngVariety(page, png) {
    const b64 = Buffer.from(png).toString('base64');
    return page.evaluate(async (data) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + data;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        const counts = new Map();
        for (let i = 0; i < px.length; i += 4) {
            const k = ((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3);
            counts.set(k, (counts.get(k) || 0) + 1);
        }
        let top = 0;
        for (const v of counts.values()) top = Math.max(top, v);
        return {colours: counts.size, topShare: top / (px.length / 4), width: c.width, height: c.height};
    }, b64);
}

// Waits until fn (run in the page) returns something truthy; throws with `what` on timeout.
async function waitFor(page, fn, {timeout = 60000, what = 'the page', arg} = {}) {
    try {
        const h = await page.waitForFunction(fn, {timeout, polling: 100}, arg);
        return await h.jsonValue();
    } catch (e) {
        throw new Error(`${what}: not within ${Math.round(timeout / 1000)} s`);
    }
}

module.exports = {findChromium, chromiumArgs, launch, freshPage, pngVariety, waitFor};
