#!/usr/bin/env node
// A small static file server for the web build (build/web): the right content types for
// .wasm (browsers compile it while it streams only as application/wasm), .data and .js,
// no caching (a rebuilt game is seen on the next reload) and nothing outside its folder.
// No dependencies beyond node itself.
//
//   node web/serve.js [--root DIR] [--port N] [--host ADDR]
//
// Port 0 picks a free port. Used by `./run web` and, as a module, by the browser tests.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
};

function contentType(file) {
    return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// Maps a request path to a file under root, or null when it would leave root. Decoding
// happens once, before the check, so "%2e%2e" cannot climb out either.
function resolveFile(root, urlPath) {
    let p;
    try {
        p = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch (e) {
        return null;
    }
    if (p.includes('\0')) return null;
    if (p.endsWith('/')) p += 'index.html';
    const file = path.resolve(root, '.' + path.posix.normalize('/' + p));
    if (file !== root && !file.startsWith(root + path.sep)) return null;
    return file;
}

function handler(root) {
    return (req, res) => {
        const send = (code, text) => {
            res.writeHead(code, {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'});
            res.end(req.method === 'HEAD' ? undefined : text + '\n');
        };
        if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'only GET and HEAD');
        const file = resolveFile(root, req.url || '/');
        if (!file) return send(403, 'outside the served folder');
        fs.stat(file, (err, st) => {
            if (err || !st.isFile()) return send(404, 'not found: ' + (req.url || '/'));
            res.writeHead(200, {
                'Content-Type': contentType(file),
                'Content-Length': st.size,
                'Cache-Control': 'no-store',
                'X-Content-Type-Options': 'nosniff',
            });
            if (req.method === 'HEAD') return res.end();
            const stream = fs.createReadStream(file);
            stream.on('error', () => res.destroy());
            stream.pipe(res);
        });
    };
}

// Starts serving `root`; resolves to {server, url} once it listens.
function serve({root, port = 8080, host = '127.0.0.1'}) {
    const absRoot = path.resolve(root);
    return new Promise((resolve, reject) => {
        const server = http.createServer(handler(absRoot));
        server.on('error', reject);
        server.listen(port, host, () => {
            const a = server.address();
            const shown = a.family === 'IPv6' ? `[${a.address}]` : a.address;
            resolve({server, url: `http://${shown}:${a.port}/`});
        });
    });
}

function parseArgs(argv) {
    const opts = {root: path.join(__dirname, '..', 'build', 'web'), port: 8080, host: '127.0.0.1'};
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        const value = () => {
            if (i + 1 >= argv.length) throw new Error(a + ' needs a value');
            return argv[++i];
        };
        if (a === '--root') opts.root = value();
        else if (a === '--host') opts.host = value();
        else if (a === '--port') {
            const v = value();
            if (!/^\d+$/.test(v) || Number(v) > 65535) throw new Error('--port wants a number from 0 to 65535, not ' + v);
            opts.port = Number(v);
        } else if (a === '-h' || a === '--help') {
            opts.help = true;
        } else throw new Error('unknown argument ' + a);
    }
    return opts;
}

if (require.main === module) {
    let opts;
    try {
        opts = parseArgs(process.argv.slice(2));
    } catch (e) {
        console.error('serve: ' + e.message);
        process.exit(2);
    }
    if (opts.help) {
        console.log('usage: node web/serve.js [--root DIR] [--port N] [--host ADDR]');
        process.exit(0);
    }
    if (!fs.existsSync(path.join(opts.root, 'index.html'))) {
        console.error(`serve: ${opts.root} has no index.html (build it with scripts/build-web)`);
        process.exit(1);
    }
    serve(opts).then(({url}) => {
        console.log(`zorv is served on ${url}  (Ctrl+C stops)`);
    }, (e) => {
        console.error(`serve: cannot listen on ${opts.host}:${opts.port}: ${e.message}`);
        process.exit(1);
    });
}

module.exports = {serve, resolveFile, contentType};
