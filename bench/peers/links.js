// The listing job with htmlparser2: every href value whose text holds ".jpg"
// or ".jpeg" (any case), made absolute against the base; one URL a line
// (sorting and de-duplication follow in the pipeline).
// usage: node links.js BASE FILE
import { readFileSync } from "node:fs";
import { Parser } from "htmlparser2";

const [base, file] = process.argv.slice(2);
// latin1 keeps every byte as one character, whatever the page's code page.
const text = readFileSync(file, "latin1");
const out = [];
const parser = new Parser(
    {
        onopentag(name, attributes) {
            const href = attributes.href;
            if (href === undefined) return;
            const lower = href.toLowerCase();
            if (!lower.includes(".jpg") && !lower.includes(".jpeg")) return;
            try {
                out.push(new URL(href, base).href);
            } catch {
                // not a URL: skipped
            }
        },
    },
    { decodeEntities: true },
);
parser.write(text);
parser.end();
process.stdout.write(out.join("\n") + "\n", "latin1");
