// GameMaker's community tooling (the pinned @bscotch packages next to this
// file), run over the project's GameMaker files. Prints one JSON answer on
// stdout for gamemaker_tooling_test.py, which owns the cases:
//
//   node tooling.mjs validate FILE...   each .yy/.yyp parsed with the schema of its resourceType
//   node tooling.mjs stitch DIR         the project in DIR loaded by Stitch (read-only)
//   node tooling.mjs gml                stdin: [{name, code}]; each parsed by gml-parser
import { readFileSync } from 'node:fs';

const here = new URL('./node_modules/@bscotch/', import.meta.url);
const load = (path) => import(new URL(path, here));

// The schema of @bscotch/yy for each resource type that the project ships.
const SCHEMA = {
  GMProject: 'project',
  GMExtension: 'extensions',
  GMScript: 'scripts',
  GMObject: 'objects',
  GMRoom: 'rooms',
};

async function validate(files) {
  const { Yy } = await load('yy/dist/index.js');
  return files.map((file) => {
    try {
      const text = readFileSync(file, 'utf8');
      // Read once without a schema for the resource type, then strictly.
      const type = Yy.parse(text).resourceType;
      const schema = SCHEMA[type];
      if (!schema) return { file, error: `no schema for resourceType ${type}` };
      Yy.parse(text, schema);
      return { file, type, error: null };
    } catch (e) {
      return { file, error: String(e?.message ?? e) };
    }
  });
}

async function stitch(dir) {
  const { StitchProject } = await load('stitch/dist/index.js');
  const project = await StitchProject.load({
    projectPath: dir,
    readOnly: true,
    dangerouslyAllowDirtyWorkingDir: true,
  });
  return {
    name: project.name,
    resources: project.resources.all.map((r) => `${r.type}/${r.name}`),
  };
}

async function gml(sources) {
  const { parser } = await load('gml-parser/dist/parser.js');
  return sources.map(({ name, code }) => {
    const parsed = parser.parse(code);
    const errors = [...parsed.lexed.errors, ...parsed.errors].map((e) => {
      const line = e.token?.startLine ?? e.line;
      return `${line ?? '?'}: ${String(e.message).split('\n')[0]}`;
    });
    return { name, errors };
  });
}

const [command, ...args] = process.argv.slice(2);
let answer;
if (command === 'validate') answer = await validate(args);
else if (command === 'stitch') answer = await stitch(args[0]);
else if (command === 'gml') answer = await gml(JSON.parse(readFileSync(0, 'utf8')));
else {
  console.error('usage: tooling.mjs validate FILE... | stitch DIR | gml < sources.json');
  process.exit(2);
}
process.stdout.write(JSON.stringify(answer) + '\n');
